<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>QuizCheck</name>
    <message numerus="yes">
        <location filename="../tools/check/FitCheck.cpp" line="44"/>
        <source>%1 does not fit its box at the default window width: the trainer shows it with a scroll bar</source>
        <comment>the count is the number of texts named</comment>
        <translation>
            <numerusform>%1 does not fit its box at the default window width: the trainer shows it with a scroll bar</numerusform>
            <numerusform>%1 do not fit their boxes at the default window width: the trainer shows them with scroll bars</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/check/QuestionChecks.cpp" line="45"/>
        <source>lone LF byte inside the line (a line end without CR): the trainer reads %n line(s) as this one line; save the file with CR LF line ends</source>
        <translation>
            <numerusform>lone LF byte inside the line (a line end without CR): the trainer reads %n line as this one line; save the file with CR LF line ends</numerusform>
            <numerusform>lone LF byte inside the line (a line end without CR): the trainer reads %n lines as this one line; save the file with CR LF line ends</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/check/QuestionChecks.cpp" line="158"/>
        <source>%n field(s) after the sixth are ignored: a question has at most 4 wrong answers</source>
        <translation>
            <numerusform>%n field after the sixth is ignored: a question has at most 4 wrong answers</numerusform>
            <numerusform>%n fields after the sixth are ignored: a question has at most 4 wrong answers</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/check/QuestionChecks.cpp" line="231"/>
        <source>a Ctrl+Z byte (0x1A) ends the file for the trainer: the %n byte(s) after it are never read</source>
        <translation>
            <numerusform>a Ctrl+Z byte (0x1A) ends the file for the trainer: the %n byte after it is never read</numerusform>
            <numerusform>a Ctrl+Z byte (0x1A) ends the file for the trainer: the %n bytes after it are never read</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/check/CheckTexts.cpp" line="74"/>
        <source>%n error(s)</source>
        <comment>summary</comment>
        <translation>
            <numerusform>%n error</numerusform>
            <numerusform>%n errors</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/check/CheckTexts.cpp" line="75"/>
        <source>%n warning(s)</source>
        <comment>summary</comment>
        <translation>
            <numerusform>%n warning</numerusform>
            <numerusform>%n warnings</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/check/CheckTexts.cpp" line="77"/>
        <source>%n note(s)</source>
        <comment>summary</comment>
        <translation>
            <numerusform>%n note</numerusform>
            <numerusform>%n notes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QuizConvert</name>
    <message numerus="yes">
        <location filename="../tools/convert/Conversion.cpp" line="253"/>
        <source>%1: warning: the questions of &quot;%2&quot; have different marks: each gets %n point(s) (--rating sets another number)</source>
        <translation>
            <numerusform>%1: warning: the questions of &quot;%2&quot; have different marks: each gets %n point (--rating sets another number)</numerusform>
            <numerusform>%1: warning: the questions of &quot;%2&quot; have different marks: each gets %n points (--rating sets another number)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/convert/Conversion.cpp" line="263"/>
        <source>%1: warning: the mark %2 of the questions of &quot;%3&quot; is rounded to %n point(s): the catalogue holds whole numbers</source>
        <translation>
            <numerusform>%1: warning: the mark %2 of the questions of &quot;%3&quot; is rounded to %n point: the catalogue holds whole numbers</numerusform>
            <numerusform>%1: warning: the mark %2 of the questions of &quot;%3&quot; is rounded to %n points: the catalogue holds whole numbers</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/convert/Conversion.cpp" line="422"/>
        <location filename="../tools/convert/Export.cpp" line="143"/>
        <source>%1: %n question(s)</source>
        <translation>
            <numerusform>%1: %n question</numerusform>
            <numerusform>%1: %n questions</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/convert/Conversion.cpp" line="427"/>
        <source>  [Test%1] &quot;%2&quot; -&gt; %3: %n question(s), in place of its questions</source>
        <translation>
            <numerusform>  [Test%1] &quot;%2&quot; -&gt; %3: %n question, in place of its questions</numerusform>
            <numerusform>  [Test%1] &quot;%2&quot; -&gt; %3: %n questions, in place of its questions</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/convert/Conversion.cpp" line="432"/>
        <source>  [Test%1] &quot;%2&quot; -&gt; %3: %n question(s)</source>
        <translation>
            <numerusform>  [Test%1] &quot;%2&quot; -&gt; %3: %n question</numerusform>
            <numerusform>  [Test%1] &quot;%2&quot; -&gt; %3: %n questions</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/convert/Conversion.cpp" line="483"/>
        <source>%1: %n test(s) added</source>
        <translation>
            <numerusform>%1: %n test added</numerusform>
            <numerusform>%1: %n tests added</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/convert/Conversion.cpp" line="485"/>
        <source>%1: %n test(s) added, </source>
        <translation>
            <numerusform>%1: %n test added, </numerusform>
            <numerusform>%1: %n tests added, </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/convert/Conversion.cpp" line="486"/>
        <source>%n test(s) with new questions</source>
        <translation>
            <numerusform>%n test with new questions</numerusform>
            <numerusform>%n tests with new questions</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/convert/Conversion.cpp" line="487"/>
        <location filename="../tools/convert/Export.cpp" line="145"/>
        <source>%n question(s) written, </source>
        <translation>
            <numerusform>%n question written, </numerusform>
            <numerusform>%n questions written, </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/convert/Conversion.cpp" line="488"/>
        <location filename="../tools/convert/Export.cpp" line="146"/>
        <source>%n skipped</source>
        <translation>
            <numerusform>%n skipped</numerusform>
            <numerusform>%n skipped</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QuizEditor</name>
    <message numerus="yes">
        <location filename="../tools/editor/EditorWindow.cpp" line="118"/>
        <source>… and %n more (the details hold them all)</source>
        <translation>
            <numerusform>… and %n more (the details hold them all)</numerusform>
            <numerusform>… and %n more (the details hold them all)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/editor/EditorWindow.cpp" line="728"/>
        <source>%n question(s) brought in, </source>
        <translation>
            <numerusform>%n question brought in, </numerusform>
            <numerusform>%n questions brought in, </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/editor/EditorWindow.cpp" line="729"/>
        <location filename="../tools/editor/EditorWindow.cpp" line="780"/>
        <source>%n left out</source>
        <translation>
            <numerusform>%n left out</numerusform>
            <numerusform>%n left out</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/editor/EditorWindow.cpp" line="730"/>
        <source>%n new test(s)</source>
        <translation>
            <numerusform>%n new test</numerusform>
            <numerusform>%n new tests</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/editor/EditorWindow.cpp" line="779"/>
        <source>%n question(s) written to %1</source>
        <translation>
            <numerusform>%n question written to %1</numerusform>
            <numerusform>%n questions written to %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/editor/FolderDocument.cpp" line="397"/>
        <source>adding of %n question(s)</source>
        <translation>
            <numerusform>adding of %n question</numerusform>
            <numerusform>adding of %n questions</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/editor/FolderDocument.cpp" line="436"/>
        <source>removal of %n question(s)</source>
        <translation>
            <numerusform>removal of %n question</numerusform>
            <numerusform>removal of %n questions</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/editor/FolderDocument.cpp" line="468"/>
        <source>move of %n question(s)</source>
        <translation>
            <numerusform>move of %n question</numerusform>
            <numerusform>move of %n questions</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QuizPrint</name>
    <message numerus="yes">
        <location filename="../tools/print/SheetSource.cpp" line="265"/>
        <source>test &apos;%1&apos; has only %n question(s): all of them are printed</source>
        <translation>
            <numerusform>test &apos;%1&apos; has only %n question: it is printed</numerusform>
            <numerusform>test &apos;%1&apos; has only %n questions: all of them are printed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/print/Run.cpp" line="132"/>
        <source>%1: %n test(s)</source>
        <translation>
            <numerusform>%1: %n test</numerusform>
            <numerusform>%1: %n tests</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/print/Run.cpp" line="133"/>
        <source>%n question(s)</source>
        <translation>
            <numerusform>%n question</numerusform>
            <numerusform>%n questions</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/print/Run.cpp" line="134"/>
        <source>%n variant(s)</source>
        <translation>
            <numerusform>%n variant</numerusform>
            <numerusform>%n variants</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/print/Run.cpp" line="136"/>
        <source>%n page(s)</source>
        <translation>
            <numerusform>%n page</numerusform>
            <numerusform>%n pages</numerusform>
        </translation>
    </message>
</context>
</TS>
