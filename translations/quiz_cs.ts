<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ">
<context>
    <name>Application</name>
    <message>
        <location filename="../src/platform/widgets/Application.cpp" line="59"/>
        <source>Unknown error</source>
        <translation>Neznámá chyba</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <location filename="../src/platform/core/CommandLine.cpp" line="82"/>
        <source>Usage: %1 [OPTION]...

Practise multiple-choice questions: tests with a score, and learning runs that
ask each question until it is answered right. The window is in Czech.

The catalogue Test.ini and the question files it names are read from the program
folder, the folder of the executable Test:
  %2
The correction file Test.fix of the learning runs is kept there as well, or, when
the folder is not yours to write, in your own data folder
(~/.local/share/quiz-trainer/, or $XDG_DATA_HOME/quiz-trainer/).

Options:
  -h, --help      show this help and exit
  -v, --version   show the version and exit
  --new-folder FOLDER [--menu | --menu-for-everyone]
                  make FOLDER a program folder of your own, with a copy of this
                  trainer and a new catalogue (files already there are kept), and
                  with --menu an entry for it in your menu; --menu-for-everyone
                  (as root) puts the entry into the menu of every user instead

Qt&apos;s options work too, for example -style NAME, -platform NAME or -reverse.
Other arguments are ignored.

Authors check a program folder with quiz-check. See also quiz-trainer(1).</source>
        <translation>Použití: %1 [PŘEPÍNAČ]...

Procvičování otázek s výběrem odpovědí: testy s výsledkem a učení, které se na
každou otázku ptá, dokud na ni nepadne správná odpověď. Okno programu je české.

Katalog Test.ini a soubory s otázkami, které jmenuje, se čtou ze složky programu,
tedy ze složky, ve které leží program Test:
  %2
Tam se ukládá i soubor oprav Test.fix z učení, anebo, když do té složky nesmíte
zapisovat, do vaší vlastní složky s daty
(~/.local/share/quiz-trainer/ nebo $XDG_DATA_HOME/quiz-trainer/).

Přepínače:
  -h, --help      vypíše tuto nápovědu a skončí
  -v, --version   vypíše verzi a skončí
  --new-folder SLOŽKA [--menu | --menu-for-everyone]
                  udělá ze SLOŽKY vlastní složku programu s kopií tohoto programu
                  a novým katalogem (soubory, které tam už jsou, zůstanou) a s --menu
                  k ní přidá položku do vaší nabídky; --menu-for-everyone (jako root)
                  ji místo toho přidá do nabídky všech uživatelů

Program rozumí i přepínačům knihovny Qt, například -style JMÉNO, -platform JMÉNO
nebo -reverse. Ostatních parametrů si nevšímá.

Autoři složku programu zkontrolují příkazem quiz-check. Viz také quiz-trainer(1).</translation>
    </message>
    <message>
        <location filename="../src/platform/core/CommandLine.cpp" line="155"/>
        <source>Usage: quiz-trainer --new-folder FOLDER [--menu | --menu-for-everyone]</source>
        <translation>Použití: quiz-trainer --new-folder SLOŽKA [--menu | --menu-for-everyone]</translation>
    </message>
    <message>
        <location filename="../src/platform/core/CommandLine.cpp" line="165"/>
        <source>A menu entry for every user of the computer is for an administrator to make: run the command as root. Nothing was made.</source>
        <translation>Položku nabídky pro všechny uživatele počítače přidává správce: spusťte příkaz jako root. Nic nevzniklo.</translation>
    </message>
    <message>
        <location filename="../src/platform/core/CommandLine.cpp" line="176"/>
        <source>Program folder: %1</source>
        <translation>Složka programu: %1</translation>
    </message>
    <message>
        <location filename="../src/platform/core/CommandLine.cpp" line="183"/>
        <source>Menu entry: %1</source>
        <translation>Položka nabídky: %1</translation>
    </message>
    <message>
        <location filename="../src/platform/core/CommandLine.cpp" line="186"/>
        <source>Add tests with quiz-convert -o &quot;%1&quot; FILE..., or write them into Test.ini there; check the folder with quiz-check &quot;%1&quot;; start it with &quot;%1/Test&quot;.</source>
        <translation>Testy přidáte příkazem quiz-convert -o &quot;%1&quot; SOUBOR... nebo zápisem do tamního Test.ini; složku zkontroluje quiz-check &quot;%1&quot;; spustíte ji příkazem &quot;%1/Test&quot;.</translation>
    </message>
</context>
<context>
    <name>OpenFailure</name>
    <message>
        <location filename="../src/platform/core/OpenFailureText.cpp" line="11"/>
        <source>it does not exist</source>
        <translation>neexistuje</translation>
    </message>
    <message>
        <location filename="../src/platform/core/OpenFailureText.cpp" line="13"/>
        <source>it is a directory</source>
        <translation>je to složka</translation>
    </message>
    <message>
        <location filename="../src/platform/core/OpenFailureText.cpp" line="15"/>
        <source>it is not a regular file but a pipe, a device or the like</source>
        <translation>není to obyčejný soubor, ale roura, zařízení nebo něco podobného</translation>
    </message>
    <message>
        <location filename="../src/platform/core/OpenFailureText.cpp" line="17"/>
        <source>it is not readable</source>
        <translation>nejde číst</translation>
    </message>
    <message>
        <location filename="../src/platform/core/OpenFailureText.cpp" line="24"/>
        <source>it cannot be opened</source>
        <translation>nejde otevřít</translation>
    </message>
</context>
<context>
    <name>ProgramFolders</name>
    <message>
        <location filename="../src/platform/core/ProgramFolders.cpp" line="129"/>
        <source>the trainer was not found beside this program (installed or built)</source>
        <translation>trenažér vedle tohoto programu nebyl nalezen (ani nainstalovaný, ani sestavený)</translation>
    </message>
    <message>
        <location filename="../src/platform/core/ProgramFolders.cpp" line="140"/>
        <source>cannot make the folder: %1</source>
        <translation>složku nelze vytvořit: %1</translation>
    </message>
    <message>
        <location filename="../src/platform/core/ProgramFolders.cpp" line="135"/>
        <source>cannot read the trainer %1: %2</source>
        <translation>trenažér %1 nelze přečíst: %2</translation>
    </message>
    <message>
        <location filename="../src/platform/core/ProgramFolders.cpp" line="144"/>
        <source>cannot write the trainer into the folder: %1</source>
        <translation>trenažér nelze do složky zapsat: %1</translation>
    </message>
    <message>
        <location filename="../src/platform/core/ProgramFolders.cpp" line="149"/>
        <source>cannot write the catalogue Test.ini into the folder: %1</source>
        <translation>katalog Test.ini nelze do složky zapsat: %1</translation>
    </message>
    <message>
        <location filename="../src/platform/core/ProgramFolders.cpp" line="210"/>
        <source>cannot write the menu entry into %1: %2</source>
        <translation>do %1 nejde zapsat položku nabídky: %2</translation>
    </message>
    <message>
        <location filename="../src/platform/core/ProgramFolders.cpp" line="220"/>
        <source>the folder&apos;s name holds a line end or a tab, or is not UTF-8 text, which a menu entry cannot name</source>
        <translation>název složky obsahuje konec řádku nebo tabulátor, nebo není textem v UTF-8, a takovou složku položka nabídky jmenovat neumí</translation>
    </message>
    <message>
        <location filename="../src/platform/core/ProgramFolders.cpp" line="227"/>
        <source>the program holds no menu entry to start from</source>
        <translation>program nemá položku nabídky, ze které by vyšel</translation>
    </message>
    <message>
        <location filename="../src/platform/core/ProgramFolders.cpp" line="250"/>
        <source>cannot write the menu entry %1: %2</source>
        <translation>položku nabídky %1 nejde zapsat: %2</translation>
    </message>
</context>
<context>
    <name>QuizCheck</name>
    <message>
        <location filename="../tools/check/CheckTexts.cpp" line="12"/>
        <source>&quot;%1&quot;</source>
        <comment>a value from a file quoted in a message</comment>
        <translation>„%1“</translation>
    </message>
    <message>
        <location filename="../tools/check/CheckTexts.cpp" line="27"/>
        <source>the right answer</source>
        <translation>správná odpověď</translation>
    </message>
    <message>
        <location filename="../tools/check/CheckTexts.cpp" line="27"/>
        <source>wrong answer %1</source>
        <translation>chybná odpověď %1</translation>
    </message>
    <message>
        <location filename="../tools/check/CheckTexts.cpp" line="36"/>
        <source>%1 and %2</source>
        <comment>the last two of a list of names</comment>
        <translation>%1 a %2</translation>
    </message>
    <message>
        <location filename="../tools/check/CheckTexts.cpp" line="38"/>
        <source>%1, %2</source>
        <comment>the names before the last two of a list</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <location filename="../tools/check/TextChecks.cpp" line="105"/>
        <source>control byte %1 in the text: this is neither UTF-8 nor Windows-1250 text (the screen cuts the text at it)</source>
        <translation>řídicí bajt %1 v textu: takový text není UTF-8 ani Windows-1250 (obrazovka text na tomto bajtu utne)</translation>
    </message>
    <message>
        <location filename="../tools/check/TextChecks.cpp" line="108"/>
        <source>control byte %1 in the text: this is neither UTF-8 nor Windows-1250 text</source>
        <translation>řídicí bajt %1 v textu: takový text není UTF-8 ani Windows-1250</translation>
    </message>
    <message>
        <location filename="../tools/check/TextChecks.cpp" line="111"/>
        <source>text holds UTF-8 characters but is not valid UTF-8 (a broken byte sequence): the trainer shows it as Windows-1250, garbled</source>
        <translation>text obsahuje znaky UTF-8, ale není platné UTF-8 (poškozená posloupnost bajtů): program ho ukáže jako Windows-1250, tedy rozsypaně</translation>
    </message>
    <message>
        <location filename="../tools/check/TextChecks.cpp" line="114"/>
        <source>byte %1 is neither valid UTF-8 nor a character of Windows-1250: the trainer shows it as %2</source>
        <translation>bajt %1 není platné UTF-8 ani znak Windows-1250: program ho ukáže jako %2</translation>
    </message>
    <message>
        <location filename="../tools/check/CatalogueChecks.cpp" line="133"/>
        <source>%1 value %2 is not a number: the trainer uses the default %3</source>
        <translation>hodnota %2 klíče %1 není číslo: program použije výchozí hodnotu %3</translation>
    </message>
    <message>
        <location filename="../tools/check/CatalogueChecks.cpp" line="136"/>
        <source>%1 %2 is above the largest value %3: the trainer uses %4</source>
        <translation>%1 %2 je víc než největší hodnota %3: program použije %4</translation>
    </message>
    <message>
        <location filename="../tools/check/CatalogueChecks.cpp" line="143"/>
        <source>%1 %2 is below the smallest value %3: the trainer uses %4</source>
        <translation>%1 %2 je méně než nejmenší hodnota %3: program použije %4</translation>
    </message>
    <message>
        <location filename="../tools/check/CatalogueChecks.cpp" line="291"/>
        <source>the Title of test %1 is empty: its menu item has no text</source>
        <translation>Title testu %1 je prázdný: jeho položka menu nemá žádný text</translation>
    </message>
    <message>
        <location filename="../tools/check/CatalogueChecks.cpp" line="296"/>
        <source>the title &quot;-&quot; of test %1 turns its menu item into a separator line: the test cannot be chosen</source>
        <translation>název „-“ udělá z položky menu testu %1 dělicí čáru: test nejde vybrat</translation>
    </message>
    <message>
        <location filename="../tools/check/CatalogueChecks.cpp" line="302"/>
        <source>the title %1 has a &quot;&amp;&quot;: the menu underlines the character after it instead of showing &quot;&amp;&quot;; write &quot;&amp;&amp;&quot; for a literal &quot;&amp;&quot;</source>
        <translation>název %1 obsahuje „&amp;“: menu ho neukáže a podtrhne znak za ním; chcete-li v názvu opravdu „&amp;“, napište „&amp;&amp;“</translation>
    </message>
    <message>
        <location filename="../tools/check/CatalogueChecks.cpp" line="86"/>
        <source>the catalogue Test.ini is missing: the trainer lists no tests</source>
        <translation>chybí katalog Test.ini: program nenabídne žádné testy</translation>
    </message>
    <message>
        <location filename="../tools/check/CatalogueChecks.cpp" line="66"/>
        <source>Test.ini is a directory, not a catalogue: the trainer lists no tests</source>
        <translation>Test.ini je složka, ne katalog: program nenabídne žádné testy</translation>
    </message>
    <message>
        <location filename="../tools/check/CatalogueChecks.cpp" line="68"/>
        <source>Test.ini is not a regular file but a pipe, a device or the like: the trainer lists no tests</source>
        <translation>Test.ini není obyčejný soubor, ale roura, zařízení nebo něco podobného: program nenabídne žádné testy</translation>
    </message>
    <message>
        <location filename="../tools/check/CatalogueChecks.cpp" line="76"/>
        <source>cannot open the catalogue (%1): the trainer lists no tests</source>
        <translation>katalog nejde otevřít (%1): program nenabídne žádné testy</translation>
    </message>
    <message>
        <location filename="../tools/check/CatalogueChecks.cpp" line="104"/>
        <source>the catalogue is saved as UTF-16 (%1, with a byte-order mark): the trainer reads it converted to UTF-8</source>
        <translation>katalog je uložený v UTF-16 (%1, se značkou BOM): program ho přečte převedený do UTF-8</translation>
    </message>
    <message>
        <location filename="../tools/check/CatalogueChecks.cpp" line="106"/>
        <location filename="../tools/check/QuestionChecks.cpp" line="196"/>
        <source>little-endian</source>
        <translation>little-endian</translation>
    </message>
    <message>
        <location filename="../tools/check/CatalogueChecks.cpp" line="106"/>
        <location filename="../tools/check/QuestionChecks.cpp" line="196"/>
        <source>big-endian</source>
        <translation>big-endian</translation>
    </message>
    <message>
        <location filename="../tools/check/CatalogueChecks.cpp" line="114"/>
        <source>the catalogue is longer than %1 MiB: the trainer stops reading it here, and only the lines before this one are read</source>
        <translation>katalog je delší než %1 MiB: program ho tu přestane číst a přečte jen řádky před tímto</translation>
    </message>
    <message>
        <location filename="../tools/check/CatalogueChecks.cpp" line="160"/>
        <source>there is no [Tests] section with Count: the trainer lists no tests</source>
        <translation>chybí sekce [Tests] s klíčem Count: program nenabídne žádné testy</translation>
    </message>
    <message>
        <location filename="../tools/check/CatalogueChecks.cpp" line="161"/>
        <source>[Tests] has no Count: the trainer lists no tests</source>
        <translation>sekce [Tests] nemá Count: program nenabídne žádné testy</translation>
    </message>
    <message>
        <location filename="../tools/check/CatalogueChecks.cpp" line="168"/>
        <source>Count is 0: the trainer lists no tests</source>
        <translation>Count je 0: program nenabídne žádné testy</translation>
    </message>
    <message>
        <location filename="../tools/check/CatalogueChecks.cpp" line="185"/>
        <source>tests are numbered from 1</source>
        <translation>testy se číslují od 1</translation>
    </message>
    <message>
        <location filename="../tools/check/CatalogueChecks.cpp" line="189"/>
        <source>the trainer reads at most %1 tests</source>
        <translation>program čte nejvýše %1 testů</translation>
    </message>
    <message>
        <location filename="../tools/check/CatalogueChecks.cpp" line="190"/>
        <source>Count is %1</source>
        <translation>Count je %1</translation>
    </message>
    <message>
        <location filename="../tools/check/CatalogueChecks.cpp" line="207"/>
        <source>section [%1] is never read: %2</source>
        <translation>sekce [%1] se nikdy nečte: %2</translation>
    </message>
    <message>
        <location filename="../tools/check/CatalogueChecks.cpp" line="219"/>
        <source>section [%1] appears again (first at line %2): the trainer reads only the first</source>
        <translation>sekce [%1] se opakuje (poprvé na řádku %2): program čte jen první výskyt</translation>
    </message>
    <message>
        <location filename="../tools/check/CatalogueChecks.cpp" line="232"/>
        <source>key %1 appears again in its section (first at line %2): the trainer uses the first value</source>
        <translation>klíč %1 se ve své sekci opakuje (poprvé na řádku %2): program použije první hodnotu</translation>
    </message>
    <message>
        <location filename="../tools/check/CatalogueChecks.cpp" line="248"/>
        <source>unknown key %1: the trainer ignores it</source>
        <translation>neznámý klíč %1: program ho nečte</translation>
    </message>
    <message>
        <location filename="../tools/check/CatalogueChecks.cpp" line="261"/>
        <source>the value of %1 is %2 bytes long: the trainer cuts it to %3</source>
        <translation>hodnota klíče %1 má %2 bajtů: program ji zkrátí na %3</translation>
    </message>
    <message>
        <location filename="../tools/check/CatalogueChecks.cpp" line="352"/>
        <location filename="../tools/check/FolderChecks.cpp" line="22"/>
        <source>test %1 has no File: choosing it shows &quot;Nepodařilo se otevřít soubor &quot; (&quot;Vše&quot; skips it)</source>
        <translation>test %1 nemá File: po jeho výběru se ukáže „Nepodařilo se otevřít soubor “ („Vše“ ho přeskočí)</translation>
    </message>
    <message>
        <location filename="../tools/check/CatalogueChecks.cpp" line="364"/>
        <source>tests %1 to %2 have no File: choosing one shows &quot;Nepodařilo se otevřít soubor &quot; (&quot;Vše&quot; skips them)</source>
        <translation>testy %1 až %2 nemají File: po výběru kteréhokoli z nich se ukáže „Nepodařilo se otevřít soubor “ („Vše“ je přeskočí)</translation>
    </message>
    <message>
        <location filename="../tools/check/CatalogueChecks.cpp" line="405"/>
        <source>test %1 has the same title as test %2 (%3): the menu shows two equal items</source>
        <translation>test %1 má stejný název jako test %2 (%3): v menu budou dvě stejné položky</translation>
    </message>
    <message>
        <location filename="../tools/check/FitCheck.cpp" line="30"/>
        <source>the question</source>
        <translation>otázka</translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/check/FitCheck.cpp" line="44"/>
        <source>%1 does not fit its box at the default window width: the trainer shows it with a scroll bar</source>
        <comment>the count is the number of texts named</comment>
        <translation>
            <numerusform>%1 se při výchozí šířce okna nevejde do svého rámečku: program ji ukáže s posuvníkem</numerusform>
            <numerusform>%1 se při výchozí šířce okna nevejdou do svých rámečků: program je ukáže s posuvníky</numerusform>
            <numerusform>%1 se při výchozí šířce okna nevejdou do svých rámečků: program je ukáže s posuvníky</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../tools/check/QuestionChecks.cpp" line="188"/>
        <source>the file starts with a UTF-8 byte-order mark: the trainer skips it</source>
        <translation>soubor začíná značkou BOM pro UTF-8: program ji přeskočí</translation>
    </message>
    <message>
        <location filename="../tools/check/QuestionChecks.cpp" line="194"/>
        <source>the file is saved as UTF-16 (%1, with a byte-order mark): the trainer reads it converted to UTF-8, and the correction file keeps UTF-8</source>
        <translation>soubor je uložený v UTF-16 (%1, se značkou BOM): program ho přečte převedený do UTF-8 a soubor oprav bude v UTF-8</translation>
    </message>
    <message>
        <location filename="../tools/check/QuestionChecks.cpp" line="208"/>
        <source>the line is longer than %1 MiB: the trainer stops loading here, and only the questions before it are loaded</source>
        <translation>řádek je delší než %1 MiB: program tu přestane načítat a načte jen otázky před ním</translation>
    </message>
    <message>
        <location filename="../tools/check/QuestionChecks.cpp" line="214"/>
        <source>the file holds more than %1 MiB of text: the trainer stops loading here, and only the questions before this line are loaded</source>
        <translation>soubor obsahuje víc než %1 MiB textu: program tu přestane načítat a načte jen otázky před tímto řádkem</translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/check/QuestionChecks.cpp" line="45"/>
        <source>lone LF byte inside the line (a line end without CR): the trainer reads %n line(s) as this one line; save the file with CR LF line ends</source>
        <translation>
            <numerusform>samotný bajt LF uvnitř řádku (konec řádku bez CR): program čte %n řádek jako tento jediný řádek; uložte soubor s konci řádků CR LF</numerusform>
            <numerusform>samotný bajt LF uvnitř řádku (konec řádku bez CR): program čte %n řádky jako tento jediný řádek; uložte soubor s konci řádků CR LF</numerusform>
            <numerusform>samotný bajt LF uvnitř řádku (konec řádku bez CR): program čte %n řádků jako tento jediný řádek; uložte soubor s konci řádků CR LF</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../tools/check/QuestionChecks.cpp" line="54"/>
        <source>the question (field 1) is empty: the trainer skips the line</source>
        <translation>otázka (pole 1) je prázdná: program řádek přeskočí</translation>
    </message>
    <message>
        <location filename="../tools/check/QuestionChecks.cpp" line="75"/>
        <source>the question has no right answer (field 2 is empty): it never counts as answered right, so a learning run without a Limit never ends</source>
        <translation>otázka nemá správnou odpověď (pole 2 je prázdné): nikdy se nepočítá jako zodpovězená správně, takže učení bez Limit nikdy neskončí</translation>
    </message>
    <message>
        <location filename="../tools/check/QuestionChecks.cpp" line="85"/>
        <source>the question has no answers at all: nothing to choose</source>
        <translation>otázka nemá žádné odpovědi: není z čeho vybírat</translation>
    </message>
    <message>
        <location filename="../tools/check/QuestionChecks.cpp" line="87"/>
        <source>the question has only the right answer: nothing to choose</source>
        <translation>otázka má jen správnou odpověď: není z čeho vybírat</translation>
    </message>
    <message>
        <location filename="../tools/check/QuestionChecks.cpp" line="121"/>
        <source>gap between answers: %1 is empty, so %2 after it stand out of their places: they are shuffled with the empty row, and %3 is never shuffled: it always stands in the same row (the correction file keeps it)</source>
        <translation>mezera mezi odpověďmi: %1 je prázdná, takže %2 za ní nestojí na svých místech: míchají se s prázdným řádkem a %3 se nikdy nezamíchá: stojí vždy ve stejném řádku (soubor oprav ji tak uchová)</translation>
    </message>
    <message>
        <location filename="../tools/check/QuestionChecks.cpp" line="124"/>
        <source>gap between answers: %1 is empty, so %2 after it stand out of their places: they are shuffled with the empty rows, and %3 are never shuffled: they always stand in the same rows (the correction file keeps them)</source>
        <translation>mezera mezi odpověďmi: %1 je prázdná, takže %2 za ní nestojí na svých místech: míchají se s prázdnými řádky a %3 se nikdy nezamíchají: stojí vždy ve stejných řádcích (soubor oprav je tak uchová)</translation>
    </message>
    <message>
        <location filename="../tools/check/QuestionChecks.cpp" line="145"/>
        <source>%1 repeats the right answer</source>
        <translation>%1 je stejná jako správná odpověď</translation>
    </message>
    <message>
        <location filename="../tools/check/QuestionChecks.cpp" line="146"/>
        <source>%1 repeats %2</source>
        <translation>%1 je stejná jako %2</translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/check/QuestionChecks.cpp" line="158"/>
        <source>%n field(s) after the sixth are ignored: a question has at most 4 wrong answers</source>
        <translation>
            <numerusform>%n pole za šestým program nečte: otázka má nejvýše 4 chybné odpovědi</numerusform>
            <numerusform>%n pole za šestým program nečte: otázka má nejvýše 4 chybné odpovědi</numerusform>
            <numerusform>%n polí za šestým program nečte: otázka má nejvýše 4 chybné odpovědi</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../tools/check/QuestionChecks.cpp" line="308"/>
        <source>read error: %1; the trainer shows it and keeps only the questions before</source>
        <translation>chyba čtení: %1; program ji ohlásí a ponechá jen otázky před tímto řádkem</translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/check/QuestionChecks.cpp" line="231"/>
        <source>a Ctrl+Z byte (0x1A) ends the file for the trainer: the %n byte(s) after it are never read</source>
        <translation>
            <numerusform>bajt Ctrl+Z (0x1A) pro program ukončí soubor: %n bajt za ním se nikdy nepřečte</numerusform>
            <numerusform>bajt Ctrl+Z (0x1A) pro program ukončí soubor: %n bajty za ním se nikdy nepřečtou</numerusform>
            <numerusform>bajt Ctrl+Z (0x1A) pro program ukončí soubor: %n bajtů za ním se nikdy nepřečte</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../tools/check/CatalogueChecks.cpp" line="320"/>
        <source>[%1] has no Title: the menu shows &quot;%2&quot;</source>
        <translation>sekce [%1] nemá Title: menu ukáže „%2“</translation>
    </message>
    <message>
        <location filename="../tools/check/CatalogueChecks.cpp" line="187"/>
        <source>the trainer looks for [%1]</source>
        <translation>program hledá [%1]</translation>
    </message>
    <message>
        <location filename="../tools/check/CatalogueChecks.cpp" line="334"/>
        <source>Rating %1 of test %2 is not a number: the trainer uses %3</source>
        <translation>Rating %1 testu %2 není číslo: program použije %3</translation>
    </message>
    <message>
        <location filename="../tools/check/CatalogueChecks.cpp" line="348"/>
        <source>Count is %1 but section [%2] is missing: the menu shows &quot;%3&quot;</source>
        <translation>Count je %1, ale sekce [%2] chybí: menu ukáže „%3“</translation>
    </message>
    <message>
        <location filename="../tools/check/CatalogueChecks.cpp" line="358"/>
        <source>Count is %1 but sections [%2] to [%3] are missing: the menu shows &quot;%4&quot; to &quot;%5&quot;</source>
        <translation>Count je %1, ale sekce [%2] až [%3] chybí: menu ukáže „%4“ až „%5“</translation>
    </message>
    <message>
        <location filename="../tools/check/QuestionChecks.cpp" line="114"/>
        <source>gap between answers: %1 is empty, so %2 after it is never shuffled: it always stands in the same row (the correction file keeps it)</source>
        <translation>mezera mezi odpověďmi: %1 je prázdná, takže %2 za ní se nikdy nezamíchá: stojí vždy na stejném řádku (soubor oprav ji zachová)</translation>
    </message>
    <message>
        <location filename="../tools/check/QuestionChecks.cpp" line="116"/>
        <source>gap between answers: %1 is empty, so %2 after it are never shuffled: they always stand in the same rows (the correction file keeps them)</source>
        <translation>mezera mezi odpověďmi: %1 je prázdná, takže %2 za ní se nikdy nezamíchají: stojí vždy na stejných řádcích (soubor oprav je zachová)</translation>
    </message>
    <message>
        <location filename="../tools/check/QuestionChecks.cpp" line="241"/>
        <source>the file mixes UTF-8 and Windows-1250 text (line %1 is UTF-8, line %2 is not): keep one encoding per file</source>
        <translation>soubor míchá text v UTF-8 a ve Windows-1250 (řádek %1 je v UTF-8, řádek %2 ne): držte v jednom souboru jedno kódování</translation>
    </message>
    <message>
        <location filename="../tools/check/QuestionChecks.cpp" line="250"/>
        <source>the file holds no questions: choosing its test shows nothing</source>
        <translation>soubor neobsahuje žádné otázky: jeho test po výběru nic neukáže</translation>
    </message>
    <message>
        <location filename="../tools/check/FolderChecks.cpp" line="98"/>
        <source>the last save of this file was cut short, so it is incomplete on the disk; a copy of its earlier content waits in %1, and the trainer puts it back when it starts</source>
        <translation>poslední uložení tohoto souboru bylo přerušeno, a proto je na disku neúplný; kopie jeho dřívějšího obsahu čeká v %1 a trenažér ji vrátí zpět, až se spustí</translation>
    </message>
    <message>
        <location filename="../tools/check/FolderChecks.cpp" line="32"/>
        <source>test %1 uses the same file as test %2: &quot;Vše&quot; loads its questions twice</source>
        <translation>test %1 používá stejný soubor jako test %2: „Vše“ načte jeho otázky dvakrát</translation>
    </message>
    <message>
        <location filename="../tools/check/FolderChecks.cpp" line="40"/>
        <source>cannot open the file %1 of test %2 (%3): the trainer shows &quot;Nepodařilo se otevřít soubor %4&quot;</source>
        <translation>soubor %1 testu %2 nejde otevřít (%3): program ukáže „Nepodařilo se otevřít soubor %4“</translation>
    </message>
    <message>
        <location filename="../tools/check/FolderChecks.cpp" line="53"/>
        <source>the file holds %1 questions: the trainer loads only the first %2, the questions from this line on are left out</source>
        <translation>soubor obsahuje %1 otázek: program načte jen prvních %2, otázky od tohoto řádku dál vynechá</translation>
    </message>
    <message>
        <location filename="../tools/check/FolderChecks.cpp" line="70"/>
        <source>all tests together hold %1 questions: &quot;Vše&quot; loads only the first %2, the questions from this line on (test %3) and of the tests after it are left out</source>
        <translation>všechny testy dohromady obsahují %1 otázek: „Vše“ načte jen prvních %2, otázky od tohoto řádku dál (test %3) a otázky testů za ním vynechá</translation>
    </message>
    <message>
        <location filename="../tools/check/FolderChecks.cpp" line="78"/>
        <source>all tests together hold more than %1 MiB of text: &quot;Vše&quot; stops loading in this file (test %2), and the tests after it are left out</source>
        <translation>všechny testy dohromady obsahují víc než %1 MiB textu: „Vše“ přestane načítat v tomto souboru (test %2) a testy za ním vynechá</translation>
    </message>
    <message>
        <location filename="../tools/check/CheckTexts.cpp" line="50"/>
        <source>error</source>
        <comment>severity</comment>
        <translation>chyba</translation>
    </message>
    <message>
        <location filename="../tools/check/CheckTexts.cpp" line="53"/>
        <source>warning</source>
        <comment>severity</comment>
        <translation>varování</translation>
    </message>
    <message>
        <location filename="../tools/check/CheckTexts.cpp" line="56"/>
        <source>note</source>
        <comment>severity</comment>
        <translation>poznámka</translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/check/CheckTexts.cpp" line="74"/>
        <source>%n error(s)</source>
        <comment>summary</comment>
        <translation>
            <numerusform>%n chyba</numerusform>
            <numerusform>%n chyby</numerusform>
            <numerusform>%n chyb</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/check/CheckTexts.cpp" line="75"/>
        <source>%n warning(s)</source>
        <comment>summary</comment>
        <translation>
            <numerusform>%n varování</numerusform>
            <numerusform>%n varování</numerusform>
            <numerusform>%n varování</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/check/CheckTexts.cpp" line="77"/>
        <source>%n note(s)</source>
        <comment>summary</comment>
        <translation>
            <numerusform>%n poznámka</numerusform>
            <numerusform>%n poznámky</numerusform>
            <numerusform>%n poznámek</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../tools/check/main.cpp" line="37"/>
        <source>Usage: quiz-check [FOLDER]

Checks a program folder of the trainer (default: the current directory): the catalogue
Test.ini and every question file it names, read the way the trainer reads them. Each
finding is printed as FILE:LINE: error|warning|note: MESSAGE, followed by a summary line.
Nothing is written: the folder stays as it is.

Errors (a run breaks):
  - Test.ini missing or longer than 16 MiB; a question file missing, a directory, not
    readable, or an empty File
  - a question without a right answer (field 2 empty)
  - more than 1000 questions in a test, or in all tests together (&quot;Vše&quot;)
  - text that is neither UTF-8 nor Windows-1250: control bytes, bytes undefined in
    Windows-1250 (0x81 0x83 0x88 0x90 0x98), broken UTF-8
  - a line longer than 1 MiB, or more than 16 MiB of text in one load; a read error
Warnings:
  - gaps between answers, repeated answers, a question with no or only one answer
  - fields after the sixth, an empty question field, lone LF bytes inside a line
  - a Ctrl+Z byte before the end of a file, a file mixing UTF-8 and Windows-1250
  - Timeout, Count, Limit or Rating not a number or out of range, and what the trainer uses
  - [TestN] sections missing or never read, repeated sections and keys, unknown keys
  - titles missing, empty, repeated, &quot;-&quot; (a separator) or with &quot;&amp;&quot; (an accelerator)
  - files named by two tests, files without questions
  - a question or answer too long for its box at the default window width (the trainer
    shows it with a scroll bar)
Notes (nothing to mend):
  - a UTF-8 byte-order mark, which the trainer skips; a file saved as UTF-16, which the
    trainer converts to UTF-8
  - a correction file Test.fix left incomplete by a save that was cut short, while a copy
    of its earlier content waits for the trainer to put it back when it starts

Options:
  -h, --help      show this help and exit
  -v, --version   show the version and exit

Exit status: 0 when nothing but notes was found, 1 when anything else was, 2 on a usage
error.

The messages are in Czech under a Czech locale (LC_ALL, LC_MESSAGES or LANG), in English
otherwise.</source>
        <translation>Použití: quiz-check [SLOŽKA]

Zkontroluje složku programu Test (bez parametru aktuální složku): katalog Test.ini
a všechny soubory s otázkami, které katalog jmenuje, přečtené tak, jak je čte program.
Každé zjištění vypíše jako SOUBOR:ŘÁDEK: chyba|varování|poznámka: POPIS, na konci souhrn.
Nic nezapisuje: složka zůstane, jak byla.

Chyby (pokazí běh):
  - chybí Test.ini nebo je delší než 16 MiB; soubor s otázkami chybí, je to složka, nejde
    číst nebo je File prázdné
  - otázka bez správné odpovědi (prázdné pole 2)
  - víc než 1000 otázek v jednom testu nebo ve všech testech dohromady („Vše“)
  - text, který není UTF-8 ani Windows-1250: řídicí bajty, bajty, které Windows-1250
    nezná (0x81 0x83 0x88 0x90 0x98), poškozené UTF-8
  - řádek delší než 1 MiB nebo víc než 16 MiB textu v jednom načtení; chyba čtení
Varování:
  - mezery mezi odpověďmi, opakované odpovědi, otázka bez odpovědí nebo jen s jednou
  - pole za šestým, prázdné pole otázky, samotné bajty LF uvnitř řádku
  - bajt Ctrl+Z před koncem souboru, soubor, který míchá UTF-8 a Windows-1250
  - Timeout, Count, Limit nebo Rating, které nejsou číslo nebo jsou mimo rozsah, a co
    program použije místo nich
  - chybějící nebo nikdy nečtené sekce [TestN], opakované sekce a klíče, neznámé klíče
  - názvy chybějící, prázdné, opakované, „-“ (dělicí čára) nebo s „&amp;“ (klávesová zkratka)
  - soubory, které jmenují dva testy, soubory bez otázek
  - otázka nebo odpověď, která se při výchozí šířce okna nevejde do svého rámečku
    (program ji ukáže s posuvníkem)
Poznámky (není co opravovat):
  - značka BOM pro UTF-8, kterou program přeskočí; soubor uložený v UTF-16, který
    program převede do UTF-8
  - soubor oprav Test.fix, který zůstal neúplný po přerušeném uložení, zatímco kopie
    jeho dřívějšího obsahu čeká, až ji program při spuštění vrátí zpět

Přepínače:
  -h, --help      vypíše tuto nápovědu a skončí
  -v, --version   vypíše verzi a skončí

Návratový kód: 0, když se nenašlo nic než poznámky, 1, když se našlo cokoli jiného,
2 při chybném použití.

Hlášení jsou česky v českém národním prostředí (LC_ALL, LC_MESSAGES nebo LANG), jinak
anglicky.</translation>
    </message>
    <message>
        <location filename="../tools/check/main.cpp" line="89"/>
        <source>Try &apos;quiz-check --help&apos;.</source>
        <translation>Zkuste „quiz-check --help“.</translation>
    </message>
    <message>
        <location filename="../tools/check/main.cpp" line="124"/>
        <source>unknown option &apos;%1&apos;</source>
        <translation>neznámý přepínač „%1“</translation>
    </message>
    <message>
        <location filename="../tools/check/main.cpp" line="130"/>
        <source>give at most one folder</source>
        <translation>zadejte nejvýše jednu složku</translation>
    </message>
    <message>
        <location filename="../tools/check/main.cpp" line="134"/>
        <source>&apos;%1&apos; does not exist</source>
        <translation>„%1“ neexistuje</translation>
    </message>
    <message>
        <location filename="../tools/check/main.cpp" line="136"/>
        <source>&apos;%1&apos; is not a directory</source>
        <translation>„%1“ není složka</translation>
    </message>
</context>
<context>
    <name>QuizConvert</name>
    <message>
        <location filename="../tools/convert/RunMessages.cpp" line="30"/>
        <source>a picture without a name</source>
        <translation>obrázek bez názvu</translation>
    </message>
    <message>
        <location filename="../tools/convert/RunMessages.cpp" line="39"/>
        <source>a numerical question</source>
        <translation>číselná otázka</translation>
    </message>
    <message>
        <location filename="../tools/convert/RunMessages.cpp" line="41"/>
        <source>a short-answer question (no wrong answer to choose)</source>
        <translation>otázka s krátkou odpovědí (žádná chybná odpověď na výběr)</translation>
    </message>
    <message>
        <location filename="../tools/convert/RunMessages.cpp" line="43"/>
        <source>a matching question</source>
        <translation>otázka na přiřazování</translation>
    </message>
    <message>
        <location filename="../tools/convert/RunMessages.cpp" line="45"/>
        <source>an essay question</source>
        <translation>otázka s volnou odpovědí (esej)</translation>
    </message>
    <message>
        <location filename="../tools/convert/RunMessages.cpp" line="47"/>
        <source>a question of the type &quot;%1&quot;</source>
        <translation>otázka typu „%1“</translation>
    </message>
    <message>
        <location filename="../tools/convert/RunMessages.cpp" line="49"/>
        <source>text without answers</source>
        <translation>text bez odpovědí</translation>
    </message>
    <message>
        <location filename="../tools/convert/RunMessages.cpp" line="51"/>
        <source>more than one right answer</source>
        <translation>víc než jedna správná odpověď</translation>
    </message>
    <message>
        <location filename="../tools/convert/RunMessages.cpp" line="53"/>
        <source>answers worth part of the points (more than one right answer)</source>
        <translation>odpovědi za část bodů (víc než jedna správná odpověď)</translation>
    </message>
    <message>
        <location filename="../tools/convert/RunMessages.cpp" line="55"/>
        <source>a question with several right answers to choose (&lt;single&gt;false&lt;/single&gt;)</source>
        <translation>otázka s výběrem několika správných odpovědí (&lt;single&gt;false&lt;/single&gt;)</translation>
    </message>
    <message>
        <location filename="../tools/convert/RunMessages.cpp" line="57"/>
        <source>%1 answers, more than the trainer&apos;s 5</source>
        <translation>%1 odpovědí, víc než 5, které program pojme</translation>
    </message>
    <message>
        <location filename="../tools/convert/RunMessages.cpp" line="59"/>
        <source>no wrong answer</source>
        <translation>žádná chybná odpověď</translation>
    </message>
    <message>
        <location filename="../tools/convert/RunMessages.cpp" line="61"/>
        <source>no question text</source>
        <translation>chybí text otázky</translation>
    </message>
    <message>
        <location filename="../tools/convert/RunMessages.cpp" line="63"/>
        <source>no right answer</source>
        <translation>žádná správná odpověď</translation>
    </message>
    <message>
        <location filename="../tools/convert/RunMessages.cpp" line="65"/>
        <source>no ANSWER line after the options</source>
        <translation>za možnostmi chybí řádek ANSWER</translation>
    </message>
    <message>
        <location filename="../tools/convert/RunMessages.cpp" line="67"/>
        <source>the line &quot;%1&quot; names no single option</source>
        <translation>řádek „%1“ neurčuje jednu z možností</translation>
    </message>
    <message>
        <location filename="../tools/convert/RunMessages.cpp" line="69"/>
        <source>the answers&apos; &quot;{&quot; is never closed by &quot;}&quot;</source>
        <translation>odpovědi za „{“ nikde neuzavírá „}“</translation>
    </message>
    <message>
        <location filename="../tools/convert/RunMessages.cpp" line="71"/>
        <source>two answer blocks: separate the questions by a blank line</source>
        <translation>dva bloky odpovědí: oddělte otázky prázdným řádkem</translation>
    </message>
    <message>
        <location filename="../tools/convert/RunMessages.cpp" line="73"/>
        <source>an answer block with no &quot;=&quot; or &quot;~&quot; answers</source>
        <translation>blok odpovědí bez odpovědí „=“ nebo „~“</translation>
    </message>
    <message>
        <location filename="../tools/convert/RunMessages.cpp" line="75"/>
        <source>&quot;;&quot; replaced by &quot;,&quot; (the question file&apos;s separator cannot be part of a text)</source>
        <translation>„;“ nahrazen „,“ (oddělovač polí souboru s otázkami nemůže být součástí textu)</translation>
    </message>
    <message>
        <location filename="../tools/convert/RunMessages.cpp" line="77"/>
        <source>the question needs a picture or file (%1), which the trainer cannot show; --keep-pictures keeps it with the picture&apos;s text in brackets</source>
        <translation>otázka potřebuje obrázek nebo soubor (%1), který program neukáže; --keep-pictures ji ponechá s textem obrázku v hranatých závorkách</translation>
    </message>
    <message>
        <location filename="../tools/convert/RunMessages.cpp" line="81"/>
        <source>a picture is left out: the trainer shows text only; the question keeps its text in brackets (%1)</source>
        <translation>obrázek je vynechán: program ukazuje jen text; otázka má místo něj jeho text v hranatých závorkách (%1)</translation>
    </message>
    <message>
        <location filename="../tools/convert/RunMessages.cpp" line="85"/>
        <source>the line is longer than %1 MiB: reading stopped here, the rest is not converted</source>
        <translation>řádek je delší než %1 MiB: čtení tu skončilo, zbytek se nepřevedl</translation>
    </message>
    <message>
        <location filename="../tools/convert/RunMessages.cpp" line="88"/>
        <source>the XML is not well-formed (%1): reading stopped here, the rest is not converted</source>
        <translation>XML není správně utvořené (%1): čtení tu skončilo, zbytek se nepřevedl</translation>
    </message>
    <message>
        <location filename="../tools/convert/RunMessages.cpp" line="91"/>
        <source>the test &quot;%1&quot; would be one more than the catalogue&apos;s %2 tests hold: reading stopped here; put the questions into fewer tests with --tests top (a test per top-level category) or --tests one</source>
        <translation>test „%1“ by byl o jeden víc, než pojme %2 testů katalogu: čtení se tu zastavilo; dejte otázky do méně testů přepínačem --tests top (test na každou kategorii nejvyšší úrovně) nebo --tests one</translation>
    </message>
    <message>
        <location filename="../tools/convert/RunMessages.cpp" line="97"/>
        <source>the XML declares entities of its own (&amp;%1;), which no bank needs and which can expand beyond any memory: the file is not read</source>
        <translation>XML deklaruje vlastní entity (&amp;%1;), které žádná banka nepotřebuje a které se mohou rozvinout nad jakoukoli paměť: soubor se nečte</translation>
    </message>
    <message>
        <location filename="../tools/convert/RunMessages.cpp" line="101"/>
        <source>the archive&apos;s member %1 expands beyond %2 MiB: the archive is not read further</source>
        <translation>člen archivu %1 se rozbalí na víc než %2 MiB: archiv se dál nečte</translation>
    </message>
    <message>
        <location filename="../tools/convert/RunMessages.cpp" line="105"/>
        <source>the archive&apos;s member &quot;%1&quot; has a name that leads out of the archive: the archive is not read further</source>
        <translation>člen archivu „%1“ má název, který vede ven z archivu: archiv se dál nečte</translation>
    </message>
    <message>
        <location filename="../tools/convert/RunMessages.cpp" line="109"/>
        <source>the archive&apos;s member %1 is encrypted: the archive is not read further</source>
        <translation>člen archivu %1 je zašifrovaný: archiv se dál nečte</translation>
    </message>
    <message>
        <location filename="../tools/convert/RunMessages.cpp" line="111"/>
        <source>the archive is damaged (%1): it is not read further</source>
        <translation>archiv je poškozený (%1): dál se nečte</translation>
    </message>
    <message>
        <location filename="../tools/convert/RunMessages.cpp" line="113"/>
        <source>the archive has no %1: there is nothing to read</source>
        <translation>archiv nemá %1: není co číst</translation>
    </message>
    <message>
        <location filename="../tools/convert/RunMessages.cpp" line="115"/>
        <source>the archive has no %1, which it names: that part is left out</source>
        <translation>archiv nemá %1, který sám uvádí: ta část se vynechá</translation>
    </message>
    <message>
        <location filename="../tools/convert/RunMessages.cpp" line="117"/>
        <source>the document element &lt;%1&gt; is none that the format knows: the file is not read</source>
        <translation>prvek dokumentu &lt;%1&gt; není žádný, který formát zná: soubor se nečte</translation>
    </message>
    <message>
        <location filename="../tools/convert/RunMessages.cpp" line="120"/>
        <source>the XML names an external entity (%1), which is never read: the text where it stands goes without it</source>
        <translation>XML uvádí vnější entitu (%1), která se nikdy nečte: text, kde stojí, zůstane bez ní</translation>
    </message>
    <message>
        <location filename="../tools/convert/RunMessages.cpp" line="151"/>
        <source>skipped</source>
        <translation>přeskočeno</translation>
    </message>
    <message>
        <location filename="../tools/convert/RunMessages.cpp" line="152"/>
        <source>error</source>
        <translation>chyba</translation>
    </message>
    <message>
        <location filename="../tools/convert/RunMessages.cpp" line="153"/>
        <source>warning</source>
        <translation>varování</translation>
    </message>
    <message>
        <location filename="../tools/convert/Conversion.cpp" line="94"/>
        <source>&apos;%1&apos; is not a folder: nothing was written</source>
        <translation>„%1“ není složka: nic se nezapsalo</translation>
    </message>
    <message>
        <location filename="../tools/convert/Conversion.cpp" line="102"/>
        <source>%1: error: the format is not known from the name or the content; name it with --from</source>
        <translation>%1: chyba: formát nejde poznat z názvu ani z obsahu; určete ho přepínačem --from</translation>
    </message>
    <message>
        <location filename="../tools/convert/Conversion.cpp" line="109"/>
        <source>%1: error: cannot open the file (%2)</source>
        <translation>%1: chyba: soubor nejde otevřít (%2)</translation>
    </message>
    <message>
        <location filename="../tools/convert/Conversion.cpp" line="179"/>
        <source>cannot read %1 (%2): nothing was written</source>
        <translation>%1 nejde přečíst (%2): nic se nezapsalo</translation>
    </message>
    <message>
        <location filename="../tools/convert/Conversion.cpp" line="220"/>
        <source>%1:%2: the question %3 has the character %4, which Windows-1250 cannot hold: nothing was written</source>
        <translation>%1:%2: otázka %3 obsahuje znak %4, který Windows-1250 nepojme: nic se nezapsalo</translation>
    </message>
    <message>
        <location filename="../tools/convert/Conversion.cpp" line="238"/>
        <source>the title &quot;%1&quot; has the character %2, which the Windows-1250 catalogue cannot hold: nothing was written</source>
        <translation>název „%1“ obsahuje znak %2, který katalog ve Windows-1250 nepojme: nic se nezapsalo</translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/convert/Conversion.cpp" line="253"/>
        <source>%1: warning: the questions of &quot;%2&quot; have different marks: each gets %n point(s) (--rating sets another number)</source>
        <translation>
            <numerusform>%1: varování: otázky „%2“ mají různé body: každá dostane %n bod (jiný počet nastaví --rating)</numerusform>
            <numerusform>%1: varování: otázky „%2“ mají různé body: každá dostane %n body (jiný počet nastaví --rating)</numerusform>
            <numerusform>%1: varování: otázky „%2“ mají různé body: každá dostane %n bodů (jiný počet nastaví --rating)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/convert/Conversion.cpp" line="263"/>
        <source>%1: warning: the mark %2 of the questions of &quot;%3&quot; is rounded to %n point(s): the catalogue holds whole numbers</source>
        <translation>
            <numerusform>%1: varování: body %2 otázek „%3“ jsou zaokrouhleny na %n bod: katalog pojme jen celá čísla</numerusform>
            <numerusform>%1: varování: body %2 otázek „%3“ jsou zaokrouhleny na %n body: katalog pojme jen celá čísla</numerusform>
            <numerusform>%1: varování: body %2 otázek „%3“ jsou zaokrouhleny na %n bodů: katalog pojme jen celá čísla</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../tools/convert/Conversion.cpp" line="286"/>
        <source>%1: warning: the catalogue has a test &quot;%2&quot; already ([Test%3], %4): this one is added beside it; --replace gives that test the new questions instead</source>
        <translation>%1: varování: katalog už má test „%2“ ([Test%3], %4): tento se přidá vedle něj; --replace místo toho dá tomu testu nové otázky</translation>
    </message>
    <message>
        <location filename="../tools/convert/Conversion.cpp" line="312"/>
        <source>no question to convert: nothing was written</source>
        <translation>žádná otázka k převodu: nic se nezapsalo</translation>
    </message>
    <message>
        <location filename="../tools/convert/Conversion.cpp" line="318"/>
        <source>%1 has %2 tests, and %3 more would pass the trainer&apos;s %4: nothing was written</source>
        <translation>%1 má %2 testů a dalších %3 by přesáhlo %4, které program pojme: nic se nezapsalo</translation>
    </message>
    <message>
        <location filename="../tools/convert/Conversion.cpp" line="352"/>
        <source>%1 already has a section [Test%2], which its Count leaves unread; remove it or mend Count: nothing was written</source>
        <translation>%1 už má sekci [Test%2], kterou program kvůli hodnotě Count nečte; odstraňte ji nebo opravte Count: nic se nezapsalo</translation>
    </message>
    <message>
        <location filename="../tools/convert/Conversion.cpp" line="365"/>
        <source>cannot create the folder &apos;%1&apos; (%2): nothing was written</source>
        <translation>složku „%1“ nelze vytvořit (%2): nic se nezapsalo</translation>
    </message>
    <message>
        <location filename="../tools/convert/RunFiles.cpp" line="129"/>
        <source>cannot write %1 (%2): nothing was written</source>
        <translation>%1 nejde zapsat (%2): nic se nezapsalo</translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/convert/Conversion.cpp" line="422"/>
        <location filename="../tools/convert/Export.cpp" line="143"/>
        <source>%1: %n question(s)</source>
        <translation>
            <numerusform>%1: %n otázka</numerusform>
            <numerusform>%1: %n otázky</numerusform>
            <numerusform>%1: %n otázek</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/convert/Conversion.cpp" line="427"/>
        <source>  [Test%1] &quot;%2&quot; -&gt; %3: %n question(s), in place of its questions</source>
        <translation>
            <numerusform>  [Test%1] „%2“ -&gt; %3: %n otázka místo jeho dosavadních</numerusform>
            <numerusform>  [Test%1] „%2“ -&gt; %3: %n otázky místo jeho dosavadních</numerusform>
            <numerusform>  [Test%1] „%2“ -&gt; %3: %n otázek místo jeho dosavadních</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/convert/Conversion.cpp" line="432"/>
        <source>  [Test%1] &quot;%2&quot; -&gt; %3: %n question(s)</source>
        <translation>
            <numerusform>  [Test%1] „%2“ -&gt; %3: %n otázka</numerusform>
            <numerusform>  [Test%1] „%2“ -&gt; %3: %n otázky</numerusform>
            <numerusform>  [Test%1] „%2“ -&gt; %3: %n otázek</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../tools/convert/Conversion.cpp" line="437"/>
        <source>  warning: the trainer loads only the first %1 questions of a test</source>
        <translation>  varování: program z testu načte jen prvních %1 otázek</translation>
    </message>
    <message>
        <location filename="../tools/convert/Conversion.cpp" line="469"/>
        <source>%1: folder created</source>
        <translation>%1: složka vytvořena</translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/convert/Conversion.cpp" line="483"/>
        <source>%1: %n test(s) added</source>
        <translation>
            <numerusform>%1: přidán %n test</numerusform>
            <numerusform>%1: přidány %n testy</numerusform>
            <numerusform>%1: přidáno %n testů</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/convert/Conversion.cpp" line="485"/>
        <source>%1: %n test(s) added, </source>
        <translation>
            <numerusform>%1: přidán %n test, </numerusform>
            <numerusform>%1: přidány %n testy, </numerusform>
            <numerusform>%1: přidáno %n testů, </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/convert/Conversion.cpp" line="486"/>
        <source>%n test(s) with new questions</source>
        <translation>
            <numerusform>%n test s novými otázkami</numerusform>
            <numerusform>%n testy s novými otázkami</numerusform>
            <numerusform>%n testů s novými otázkami</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/convert/Conversion.cpp" line="487"/>
        <location filename="../tools/convert/Export.cpp" line="145"/>
        <source>%n question(s) written, </source>
        <translation>
            <numerusform>zapsána %n otázka, </numerusform>
            <numerusform>zapsány %n otázky, </numerusform>
            <numerusform>zapsáno %n otázek, </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/convert/Conversion.cpp" line="488"/>
        <location filename="../tools/convert/Export.cpp" line="146"/>
        <source>%n skipped</source>
        <translation>
            <numerusform>%n přeskočena</numerusform>
            <numerusform>%n přeskočeny</numerusform>
            <numerusform>%n přeskočeno</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../tools/convert/Export.cpp" line="96"/>
        <source>&apos;%1&apos; does not exist</source>
        <translation>„%1“ neexistuje</translation>
    </message>
    <message>
        <location filename="../tools/convert/Export.cpp" line="72"/>
        <source>%1 has no catalogue %2</source>
        <translation>%1 nemá katalog %2</translation>
    </message>
    <message>
        <location filename="../tools/convert/Export.cpp" line="46"/>
        <source>%1: warning: test %2 has no File</source>
        <translation>%1: varování: test %2 nemá File</translation>
    </message>
    <message>
        <location filename="../tools/convert/Export.cpp" line="51"/>
        <source>%1: error: cannot open the file of test %2 (%3)</source>
        <translation>%1: chyba: soubor testu %2 nejde otevřít (%3)</translation>
    </message>
    <message>
        <location filename="../tools/convert/Export.cpp" line="84"/>
        <source>cannot open %1 (%2)</source>
        <translation>%1 nejde otevřít (%2)</translation>
    </message>
    <message>
        <location filename="../tools/convert/Export.cpp" line="103"/>
        <source>no question to export: nothing was written</source>
        <translation>žádná otázka k vývozu: nic se nezapsalo</translation>
    </message>
    <message>
        <location filename="../tools/convert/Export.cpp" line="111"/>
        <source>cannot write to standard output (%1)</source>
        <translation>nelze zapisovat na standardní výstup (%1)</translation>
    </message>
    <message>
        <location filename="../tools/convert/Export.cpp" line="113"/>
        <source>standard output</source>
        <translation>standardní výstup</translation>
    </message>
    <message>
        <location filename="../tools/convert/Arguments.cpp" line="157"/>
        <source>unknown option &apos;%1&apos;</source>
        <translation>neznámý přepínač „%1“</translation>
    </message>
    <message>
        <location filename="../tools/convert/Arguments.cpp" line="162"/>
        <source>the option &apos;%1&apos; needs a value</source>
        <translation>přepínač „%1“ potřebuje hodnotu</translation>
    </message>
    <message>
        <location filename="../tools/convert/Arguments.cpp" line="41"/>
        <source>the rating &apos;%1&apos; is not a whole number</source>
        <translation>hodnocení „%1“ není celé číslo</translation>
    </message>
    <message>
        <location filename="../tools/convert/Arguments.cpp" line="57"/>
        <source>the encoding &apos;%1&apos; is neither utf-8 nor windows-1250</source>
        <translation>kódování „%1“ není utf-8 ani windows-1250</translation>
    </message>
    <message>
        <location filename="../tools/convert/Arguments.cpp" line="65"/>
        <source>the format &apos;%1&apos; is none of gift, moodle-xml, aiken, csv, qti, xlsx, ods</source>
        <translation>formát „%1“ není žádný z gift, moodle-xml, aiken, csv, qti, xlsx, ods</translation>
    </message>
    <message>
        <location filename="../tools/convert/Arguments.cpp" line="81"/>
        <source>--tests takes category, top or one, not &apos;%1&apos;</source>
        <translation>--tests bere category, top nebo one, ne „%1“</translation>
    </message>
    <message>
        <location filename="../tools/convert/Arguments.cpp" line="98"/>
        <source>--to writes gift, moodle-xml, aiken, csv or qti: a spreadsheet is only read (&apos;%1&apos;)</source>
        <translation>--to zapisuje gift, moodle-xml, aiken, csv nebo qti: tabulka se jen čte („%1“)</translation>
    </message>
    <message>
        <location filename="../tools/convert/Arguments.cpp" line="174"/>
        <source>no input file given</source>
        <translation>chybí vstupní soubor</translation>
    </message>
    <message>
        <location filename="../tools/convert/Arguments.cpp" line="176"/>
        <source>-o - (standard output) is for an export with --to: a conversion writes a folder (name a folder called &quot;-&quot; as ./-)</source>
        <translation>-o - (standardní výstup) je pro vyvedení s --to: převod zapisuje do složky (složku jménem „-“ zadejte jako ./-)</translation>
    </message>
    <message>
        <location filename="../tools/convert/Arguments.cpp" line="179"/>
        <source>--to exports one question file or folder</source>
        <translation>--to vyvádí jeden soubor s otázkami nebo jednu složku</translation>
    </message>
    <message>
        <location filename="../tools/convert/Arguments.cpp" line="181"/>
        <source>--to takes no --from, --title, --rating or --encoding: it reads the trainer&apos;s files and writes UTF-8</source>
        <translation>--to nebere --from, --title, --rating ani --encoding: čte soubory programu a zapisuje UTF-8</translation>
    </message>
    <message>
        <location filename="../tools/convert/Arguments.cpp" line="184"/>
        <source>--to takes no --keep-pictures, --replace or --tests: they are for a conversion</source>
        <translation>--to nebere --keep-pictures, --replace ani --tests: ty jsou pro převod</translation>
    </message>
    <message>
        <location filename="../tools/convert/Arguments.cpp" line="221"/>
        <source>Usage: quiz-convert [-o FOLDER] [--title TITLE] [--rating N] [--encoding utf-8|windows-1250]
                    [--tests category|top|one] [--keep-pictures] [--replace]
                    [--from gift|moodle-xml|aiken|csv|qti|xlsx|ods] INPUT...
       quiz-convert --to gift|moodle-xml|aiken|csv|qti [-o FILE] QUESTION-FILE|FOLDER

Converts question banks of other programs into a program folder of the trainer: each
input into question files in FOLDER (default: the current folder; made with its parents
when missing), one test per file, added to FOLDER/Test.ini (made when missing; an
existing one keeps what it has).
The format comes from the extension (.gift, .xml, .csv, .tsv, .zip or .xml of QTI,
.xlsx, .ods) or the content.
With --to, writes a question file, or every test of a folder&apos;s catalogue, in that
format (UTF-8), into FILE (default: the input&apos;s name with the format&apos;s extension;
&quot;-&quot;: standard output, and the report goes to standard error).

Only multiple-choice questions with one right answer and 1 to 4 wrong ones, and
true/false questions, can be converted; the others are skipped and reported with their
file and line. A &quot;;&quot; in a text becomes &quot;,&quot;. A question that needs a picture is
skipped, unless --keep-pictures keeps it.

Options:
  -o, --output PATH  the folder to convert into, or the file to export to (- for
                     standard output)
  --title TITLE      the title of the test of questions outside any category
                     (default: the input&apos;s file name without its extension)
  --rating N         the points per question of the new tests (default: the marks
                     of a Moodle XML category&apos;s questions, else 1)
  --encoding ENC     utf-8 (default) or windows-1250 for the question files
  --tests HOW        category: a test per category (default); top: a test per
                     top-level category; one: one test per input
  --keep-pictures    keep a question that shows a picture, the picture as its text
                     in brackets
  --replace          a test of the same title in the catalogue gets the new questions
                     (its entry stays) instead of a second test beside it
  --from FORMAT      the format of the inputs, whatever their names say
  --to FORMAT        export instead of convert
  -h, --help         show this help and exit
  -v, --version      show the version and exit

Exit status: 0 when everything was converted, 1 when some questions were skipped,
2 when nothing was written (an unreadable input, no question at all, a usage error).

The messages are in Czech under a Czech locale (LC_ALL, LC_MESSAGES or LANG), in English
otherwise.</source>
        <translation>Použití: quiz-convert [-o SLOŽKA] [--title NÁZEV] [--rating N] [--encoding utf-8|windows-1250]
                      [--tests category|top|one] [--keep-pictures] [--replace]
                      [--from gift|moodle-xml|aiken|csv|qti|xlsx|ods] VSTUP...
         quiz-convert --to gift|moodle-xml|aiken|csv|qti [-o SOUBOR] SOUBOR-S-OTÁZKAMI|SLOŽKA

Převede banky otázek jiných programů do složky programu: každý vstup do souborů
s otázkami ve SLOŽCE (bez přepínače do aktuální složky; chybí-li, vytvoří ji i se
složkami nad ní), jeden test na soubor, přidaný do SLOŽKA/Test.ini (vytvoří ho, když
chybí; existující si ponechá, co má).
Formát se pozná podle přípony (.gift, .xml, .csv, .tsv, .zip nebo .xml formátu QTI,
.xlsx, .ods) nebo podle obsahu.
S přepínačem --to zapíše soubor s otázkami, nebo všechny testy katalogu složky, v daném
formátu (UTF-8) do SOUBORU (bez přepínače: název vstupu s příponou formátu;
„-“: na standardní výstup a zpráva na standardní chybový výstup).

Převést jde jen otázky s výběrem jedné správné odpovědi a 1 až 4 chybnými a otázky
pravda/nepravda; ostatní se přeskočí a vypíšou se souborem a řádkem. Znak „;“ v textu
se změní na „,“. Otázka, která potřebuje obrázek, se přeskočí, pokud ji nezachová
--keep-pictures.

Přepínače:
  -o, --output CESTA  složka, do které se převádí, nebo soubor, do kterého se vyvádí
                      (- pro standardní výstup)
  --title NÁZEV       název testu s otázkami mimo jakoukoli kategorii
                      (bez přepínače: název vstupního souboru bez přípony)
  --rating N          body za otázku nových testů (bez přepínače body otázek
                      kategorie v Moodle XML, jinak 1)
  --encoding KÓD      utf-8 (výchozí) nebo windows-1250 pro soubory s otázkami
  --tests JAK         category: test na každou kategorii (výchozí); top: test na každou
                      kategorii nejvyšší úrovně; one: jeden test na vstup
  --keep-pictures     zachová otázku s obrázkem, obrázek jako jeho text v hranatých
                      závorkách
  --replace           test téhož názvu v katalogu dostane nové otázky (jeho záznam
                      zůstane) místo druhého testu vedle něj
  --from FORMÁT       formát vstupů bez ohledu na jejich názvy
  --to FORMÁT         vyvést místo převodu
  -h, --help          vypíše tuto nápovědu a skončí
  -v, --version       vypíše verzi a skončí

Návratový kód: 0 = vše převedeno, 1 = některé otázky se přeskočily, 2 = nic se nezapsalo
(nečitelný vstup, žádná otázka, chybné použití).

Hlášení jsou česky, je-li národní prostředí české (LC_ALL, LC_MESSAGES nebo LANG), jinak
anglicky.</translation>
    </message>
    <message>
        <location filename="../tools/convert/main.cpp" line="29"/>
        <source>Try &apos;quiz-convert --help&apos;.</source>
        <translation>Zkuste „quiz-convert --help“.</translation>
    </message>
</context>
<context>
    <name>QuizEditor</name>
    <message>
        <location filename="../tools/editor/BankTransfer.cpp" line="47"/>
        <source>The file %1 cannot be read.</source>
        <translation>Soubor %1 nelze přečíst.</translation>
    </message>
    <message>
        <location filename="../tools/editor/BankTransfer.cpp" line="48"/>
        <source>The file %1 is larger than %2 MiB.</source>
        <translation>Soubor %1 je větší než %2 MiB.</translation>
    </message>
    <message>
        <location filename="../tools/editor/BankTransfer.cpp" line="53"/>
        <source>The format of %1 is known neither from its name nor from its content (GIFT, Moodle XML, Aiken, CSV).</source>
        <translation>Formát souboru %1 nelze poznat ani z jeho jména, ani z obsahu (GIFT, Moodle XML, Aiken, CSV).</translation>
    </message>
    <message>
        <location filename="../tools/editor/BankTransfer.cpp" line="64"/>
        <source>The file %1 holds no question the trainer can ask.</source>
        <translation>Soubor %1 neobsahuje žádnou otázku, kterou by trenažér mohl položit.</translation>
    </message>
    <message>
        <location filename="../tools/editor/BankTransfer.cpp" line="68"/>
        <source>import of %1</source>
        <translation>import souboru %1</translation>
    </message>
    <message>
        <location filename="../tools/editor/BankTransfer.cpp" line="73"/>
        <source>new test %1</source>
        <translation>nový test %1</translation>
    </message>
    <message>
        <location filename="../tools/editor/BankTransfer.cpp" line="83"/>
        <source>No test could be added to the catalogue.</source>
        <translation>Do katalogu nešlo přidat žádný test.</translation>
    </message>
    <message>
        <location filename="../tools/editor/BankTransfer.cpp" line="97"/>
        <source>test %1 (%2) has no file</source>
        <translation>test %1 (%2) nemá soubor</translation>
    </message>
    <message>
        <location filename="../tools/editor/BankTransfer.cpp" line="112"/>
        <source>There is no question to write out.</source>
        <translation>Není žádná otázka, kterou by šlo zapsat.</translation>
    </message>
    <message>
        <location filename="../tools/editor/BankTransfer.cpp" line="118"/>
        <source>The file %1 cannot be written.</source>
        <translation>Do souboru %1 nelze zapisovat.</translation>
    </message>
    <message>
        <location filename="../tools/editor/BankTransfer.cpp" line="124"/>
        <source>The file %1 could not be written (%2).</source>
        <translation>Soubor %1 se nepodařilo zapsat (%2).</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditCommands.cpp" line="12"/>
        <source>edit of a cell</source>
        <translation>úprava buňky</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorDialogs.cpp" line="61"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorDialogs.cpp" line="63"/>
        <location filename="../tools/editor/PrintOptionsDialog.cpp" line="107"/>
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorDialogs.cpp" line="65"/>
        <location filename="../tools/editor/EditorWindow.cpp" line="186"/>
        <source>&amp;Save</source>
        <translation>&amp;Uložit</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorDialogs.cpp" line="67"/>
        <source>&amp;Discard changes</source>
        <translation>&amp;Zahodit změny</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorDialogs.cpp" line="69"/>
        <source>&amp;Overwrite</source>
        <translation>&amp;Přepsat</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorDialogs.cpp" line="71"/>
        <source>&amp;Reload from disk</source>
        <translation>&amp;Načíst znovu z disku</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorDialogs.cpp" line="73"/>
        <source>Save the file in &amp;UTF-8</source>
        <translation>Uložit soubor v &amp;UTF-8</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorDialogs.cpp" line="75"/>
        <source>&amp;Go back</source>
        <translation>&amp;Vrátit se</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorDialogs.cpp" line="77"/>
        <source>&amp;Restore the changes</source>
        <translation>&amp;Obnovit změny</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorDialogs.cpp" line="79"/>
        <source>&amp;Copy the trainer into the folder</source>
        <translation>&amp;Zkopírovat trenažér do složky</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorDialogs.cpp" line="81"/>
        <source>&amp;This test</source>
        <translation>&amp;Tento test</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorDialogs.cpp" line="83"/>
        <source>&amp;All tests of the folder</source>
        <translation>&amp;Všechny testy složky</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorModels.cpp" line="53"/>
        <source>Question</source>
        <translation>Otázka</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorModels.cpp" line="55"/>
        <source>Right answer</source>
        <translation>Správná odpověď</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorModels.cpp" line="57"/>
        <source>Wrong answer %1</source>
        <translation>Špatná odpověď %1</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorModels.cpp" line="84"/>
        <source>%1, row %2, %3</source>
        <translation>%1, řádek %2, %3</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorModels.cpp" line="87"/>
        <source>empty</source>
        <translation>prázdné</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorModels.cpp" line="93"/>
        <source>The text holds bytes that the editor cannot show (control bytes, or bytes that are neither UTF-8 nor Windows-1250): it is not changed here, so that none of them is lost.</source>
        <translation>Text obsahuje bajty, které editor neumí ukázat (řídicí bajty nebo bajty, které nejsou UTF-8 ani Windows-1250): zde se nemění, aby se žádný z nich neztratil.</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorModels.cpp" line="108"/>
        <source>row %1</source>
        <translation>řádek %1</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorModels.cpp" line="168"/>
        <source>%1, test %2, %3</source>
        <translation>%1, test %2, %3</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorModels.cpp" line="183"/>
        <source>Title</source>
        <translation>Název</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorModels.cpp" line="185"/>
        <location filename="../tools/editor/EditorModels.cpp" line="286"/>
        <source>File</source>
        <translation>Soubor</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorModels.cpp" line="187"/>
        <source>Points</source>
        <translation>Body</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorModels.cpp" line="248"/>
        <source>error</source>
        <translation>chyba</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorModels.cpp" line="250"/>
        <source>warning</source>
        <translation>varování</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorModels.cpp" line="252"/>
        <source>note</source>
        <translation>poznámka</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorModels.cpp" line="288"/>
        <source>Line</source>
        <translation>Řádek</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorModels.cpp" line="290"/>
        <source>Kind</source>
        <translation>Druh</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorModels.cpp" line="292"/>
        <source>Problem</source>
        <translation>Problém</translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/editor/EditorWindow.cpp" line="118"/>
        <source>… and %n more (the details hold them all)</source>
        <translation>
            <numerusform>… a ještě %n další (všechny najdete v podrobnostech)</numerusform>
            <numerusform>… a ještě %n další (všechny najdete v podrobnostech)</numerusform>
            <numerusform>… a ještě %n dalších (všechny najdete v podrobnostech)</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="167"/>
        <source>&amp;Undo</source>
        <translation>&amp;Zpět</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="170"/>
        <source>&amp;Redo</source>
        <translation>Z&amp;novu</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="177"/>
        <source>&amp;File</source>
        <translation>&amp;Soubor</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="178"/>
        <source>&amp;Open folder…</source>
        <translation>&amp;Otevřít složku…</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="180"/>
        <source>&amp;Recent folders</source>
        <translation>Ne&amp;dávné složky</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="183"/>
        <source>&amp;New folder of tests…</source>
        <translation>&amp;Nová složka testů…</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="189"/>
        <source>&amp;Import…</source>
        <translation>&amp;Importovat…</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="191"/>
        <source>&amp;Export…</source>
        <translation>&amp;Exportovat…</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="194"/>
        <source>&amp;Print…</source>
        <translation>Ti&amp;sk…</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="197"/>
        <source>Run in the &amp;trainer</source>
        <translation>Spustit v &amp;trenažéru</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="200"/>
        <source>&amp;Quit</source>
        <translation>&amp;Konec</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="202"/>
        <source>&amp;Edit</source>
        <translation>Úpr&amp;avy</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="206"/>
        <source>Cu&amp;t questions</source>
        <translation>Vyjmou&amp;t otázky</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="208"/>
        <source>&amp;Copy questions</source>
        <translation>&amp;Kopírovat otázky</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="210"/>
        <source>&amp;Paste questions</source>
        <translation>&amp;Vložit otázky</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="213"/>
        <source>&amp;Add a question</source>
        <translation>&amp;Přidat otázku</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="215"/>
        <source>&amp;Delete questions</source>
        <translation>&amp;Smazat otázky</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="217"/>
        <source>Move &amp;up</source>
        <translation>Posunout na&amp;horu</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="219"/>
        <source>Move do&amp;wn</source>
        <translation>Posunout &amp;dolů</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="222"/>
        <source>T&amp;ests</source>
        <translation>T&amp;esty</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="223"/>
        <source>&amp;New test</source>
        <translation>&amp;Nový test</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="225"/>
        <source>&amp;Remove the test from the catalogue</source>
        <translation>&amp;Odebrat test z katalogu</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="227"/>
        <source>Move the test &amp;up</source>
        <translation>Posunout test na&amp;horu</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="230"/>
        <source>Move the test do&amp;wn</source>
        <translation>Posunout test &amp;dolů</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="233"/>
        <source>&amp;Help</source>
        <translation>Nápo&amp;věda</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="234"/>
        <source>&amp;About the editor</source>
        <translation>&amp;O editoru</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="252"/>
        <source>Tests</source>
        <translation>Testy</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="262"/>
        <source>The catalogue&apos;s tests in their order: title, file and points</source>
        <translation>Testy katalogu v jejich pořadí: název, soubor a body</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="263"/>
        <source>&amp;Tests</source>
        <translation>&amp;Testy</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="265"/>
        <source>Settings</source>
        <translation>Nastavení</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="272"/>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="273"/>
        <source>Pause after a wrong answer</source>
        <translation>Pauza po špatné odpovědi</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="274"/>
        <source>Pa&amp;use after a wrong answer:</source>
        <translation>Pa&amp;uza po špatné odpovědi:</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="278"/>
        <source>no limit</source>
        <translation>bez omezení</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="279"/>
        <source>Answers after which a learning run ends</source>
        <translation>Počet odpovědí, po kterém učení skončí</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="280"/>
        <source>Answer &amp;limit of a learning run:</source>
        <translation>&amp;Limit odpovědí při učení:</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="300"/>
        <source>Questions</source>
        <translation>Otázky</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="311"/>
        <source>The questions of the test: the question, the right answer and the wrong ones; F2 or typing edits a cell</source>
        <translation>Otázky testu: otázka, správná odpověď a špatné odpovědi; klávesa F2 nebo psaní upraví buňku</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="313"/>
        <location filename="../tools/editor/EditorWindow.cpp" line="473"/>
        <source>&amp;Questions</source>
        <translation>&amp;Otázky</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="333"/>
        <source>What the preview marks</source>
        <translation>Co náhled vyznačuje</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="335"/>
        <source>Pre&amp;view</source>
        <translation>&amp;Náhled</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="336"/>
        <source>Problems</source>
        <translation>Problémy</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="342"/>
        <source>What quiz-check finds in the folder as it is here; Enter shows the place</source>
        <translation>Co quiz-check najde ve složce, jak je zde; Enter ukáže místo</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="344"/>
        <location filename="../tools/editor/EditorWindow.cpp" line="507"/>
        <source>&amp;Problems</source>
        <translation>&amp;Problémy</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="345"/>
        <source>The question as the trainer&apos;s test page shows it</source>
        <translation>Otázka, jak ji ukáže stránka testu v trenažéru</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="413"/>
        <location filename="../tools/editor/EditorWindow.cpp" line="478"/>
        <source>read only</source>
        <translation>jen pro čtení</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="414"/>
        <source>Test editor</source>
        <translation>Editor testů</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="414"/>
        <source>%1[*] – Test editor</source>
        <translation>%1[*] – Editor testů</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="430"/>
        <source>Tests in the catalogue: %1 (the count follows from the list)</source>
        <translation>Testů v katalogu: %1 (počet plyne ze seznamu)</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="475"/>
        <source>no file</source>
        <translation>bez souboru</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="476"/>
        <source>&amp;Questions of the test %1 (%2)</source>
        <translation>&amp;Otázky testu %1 (%2)</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="491"/>
        <source>No test chosen</source>
        <translation>Není vybrán žádný test</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="491"/>
        <source>No question chosen</source>
        <translation>Není vybrána žádná otázka</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="507"/>
        <source>&amp;Problems (%1)</source>
        <translation>&amp;Problémy (%1)</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="586"/>
        <source>A text of a question holds no &quot;;&quot; and no line break: each &quot;;&quot; became a &quot;,&quot; and each line break a space.</source>
        <translation>Text otázky nesmí obsahovat „;“ ani konec řádku: každý „;“ se změnil na „,“ a každý konec řádku na mezeru.</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="588"/>
        <source>A text of a question holds no &quot;;&quot; (it separates the answers in the file): each &quot;;&quot; became a &quot;,&quot;.</source>
        <translation>Text otázky nesmí obsahovat „;“ (v souboru odděluje odpovědi): každý „;“ se změnil na „,“.</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="590"/>
        <source>A text of a question holds no line break (each question is one line of the file): each line break became a space.</source>
        <translation>Text otázky nesmí obsahovat konec řádku (každá otázka je jeden řádek souboru): každý konec řádku se změnil na mezeru.</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="598"/>
        <source>Text changed</source>
        <translation>Text změněn</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="611"/>
        <location filename="../tools/editor/UnsavedKeeper.cpp" line="158"/>
        <source>Unsaved changes</source>
        <translation>Neuložené změny</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="612"/>
        <source>The folder %1 has changes that are not saved. Save them?</source>
        <translation>Složka %1 má neuložené změny. Uložit je?</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="633"/>
        <location filename="../tools/editor/EditorWindow.cpp" line="678"/>
        <source>Open folder</source>
        <translation>Otevřít složku</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="650"/>
        <location filename="../tools/editor/FolderDocument.cpp" line="480"/>
        <location filename="../tools/editor/FolderDocument.cpp" line="517"/>
        <source>Read only</source>
        <translation>Jen pro čtení</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="669"/>
        <source>Saved.</source>
        <translation>Uloženo.</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="697"/>
        <source>New folder of tests: choose or make an empty folder</source>
        <translation>Nová složka testů: vyberte nebo vytvořte prázdnou složku</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="706"/>
        <source>New folder of tests</source>
        <translation>Nová složka testů</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="707"/>
        <source>The folder %1 could not be made a folder of tests: %2.</source>
        <translation>Ze složky %1 se nepodařilo udělat složku testů: %2.</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="716"/>
        <location filename="../tools/editor/EditorWindow.cpp" line="723"/>
        <location filename="../tools/editor/EditorWindow.cpp" line="727"/>
        <source>Import questions</source>
        <translation>Import otázek</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="717"/>
        <source>Question banks (*.gift *.xml *.txt *.csv *.tsv);;All files (*)</source>
        <translation>Banky otázek (*.gift *.xml *.txt *.csv *.tsv);;Všechny soubory (*)</translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/editor/EditorWindow.cpp" line="728"/>
        <source>%n question(s) brought in, </source>
        <translation>
            <numerusform>%n otázka převzata, </numerusform>
            <numerusform>%n otázky převzaty, </numerusform>
            <numerusform>%n otázek převzato, </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/editor/EditorWindow.cpp" line="729"/>
        <location filename="../tools/editor/EditorWindow.cpp" line="780"/>
        <source>%n left out</source>
        <translation>
            <numerusform>%n vynechána</numerusform>
            <numerusform>%n vynechány</numerusform>
            <numerusform>%n vynecháno</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/editor/EditorWindow.cpp" line="730"/>
        <source>%n new test(s)</source>
        <translation>
            <numerusform>%n nový test</numerusform>
            <numerusform>%n nové testy</numerusform>
            <numerusform>%n nových testů</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="732"/>
        <source>The details say what was left out and why, with its line.</source>
        <translation>Podrobnosti uvádějí, co bylo vynecháno a proč, i s řádkem.</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="743"/>
        <location filename="../tools/editor/EditorWindow.cpp" line="761"/>
        <location filename="../tools/editor/EditorWindow.cpp" line="776"/>
        <location filename="../tools/editor/EditorWindow.cpp" line="778"/>
        <source>Export questions</source>
        <translation>Export otázek</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="744"/>
        <source>Write out the chosen test or every test of the folder?</source>
        <translation>Zapsat vybraný test, nebo všechny testy složky?</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="752"/>
        <source>GIFT (*.gift)</source>
        <translation>GIFT (*.gift)</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="753"/>
        <source>Moodle XML (*.xml)</source>
        <translation>Moodle XML (*.xml)</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="754"/>
        <source>Aiken (*.txt)</source>
        <translation>Aiken (*.txt)</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="755"/>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/editor/EditorWindow.cpp" line="779"/>
        <source>%n question(s) written to %1</source>
        <translation>
            <numerusform>%n otázka zapsána do %1</numerusform>
            <numerusform>%n otázky zapsány do %1</numerusform>
            <numerusform>%n otázek zapsáno do %1</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="794"/>
        <location filename="../tools/editor/TrainerLaunch.cpp" line="82"/>
        <source>Run in the trainer</source>
        <translation>Spustit v trenažéru</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="794"/>
        <source>The trainer could not be started: %1.</source>
        <translation>Trenažér se nepodařilo spustit: %1.</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="816"/>
        <location filename="../tools/editor/EditorWindow.cpp" line="823"/>
        <location filename="../tools/editor/PrintOptionsDialog.cpp" line="52"/>
        <source>Print</source>
        <translation>Tisk</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="824"/>
        <source>These are left out of the sheets:</source>
        <translation>Z listů je vynecháno:</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="832"/>
        <source>Print preview</source>
        <translation>Náhled tisku</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="864"/>
        <source>(none yet)</source>
        <translation>(zatím žádné)</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="1004"/>
        <source>About the editor</source>
        <translation>O editoru</translation>
    </message>
    <message>
        <location filename="../tools/editor/EditorWindow.cpp" line="1006"/>
        <source>The authors&apos; editor of the trainer&apos;s tests: the catalogue Test.ini and the question files, checked as you type by the checks of quiz-check, saved byte for byte.</source>
        <translation>Editor testů trenažéru pro autory: katalog Test.ini a soubory otázek, kontrolované při psaní kontrolami programu quiz-check a ukládané bajt po bajtu.</translation>
    </message>
    <message>
        <location filename="../tools/editor/FolderDocument.cpp" line="74"/>
        <source>a character</source>
        <translation>znak</translation>
    </message>
    <message>
        <location filename="../tools/editor/FolderDocument.cpp" line="95"/>
        <source>The folder %1 does not exist.</source>
        <translation>Složka %1 neexistuje.</translation>
    </message>
    <message>
        <location filename="../tools/editor/FolderDocument.cpp" line="99"/>
        <source>%1 is not a folder.</source>
        <translation>%1 není složka.</translation>
    </message>
    <message>
        <location filename="../tools/editor/FolderDocument.cpp" line="111"/>
        <source>You may not write into the folder %1: it is open for reading only.</source>
        <translation>Do složky %1 nemáte právo zapisovat: je otevřena jen pro čtení.</translation>
    </message>
    <message>
        <location filename="../tools/editor/FolderDocument.cpp" line="133"/>
        <source>The catalogue %1 cannot be read (%2): the editor does not write it.</source>
        <translation>Katalog %1 nelze přečíst (%2): editor ho nezapíše.</translation>
    </message>
    <message>
        <location filename="../tools/editor/FolderDocument.cpp" line="139"/>
        <source>The catalogue %1 is longer than the %2 MiB the trainer reads: the editor shows what the trainer reads and does not change it.</source>
        <translation>Katalog %1 je delší než %2 MiB, které trenažér přečte: editor ukáže, co trenažér přečte, a katalog nemění.</translation>
    </message>
    <message>
        <location filename="../tools/editor/FolderDocument.cpp" line="144"/>
        <source>You may not write the catalogue %1: it is open for reading only.</source>
        <translation>Katalog %1 nemáte právo zapisovat: je otevřen jen pro čtení.</translation>
    </message>
    <message>
        <location filename="../tools/editor/FolderDocument.cpp" line="231"/>
        <source>The file %1 cannot be read (%2): the editor shows no questions of it and does not write it.</source>
        <translation>Soubor %1 nelze přečíst (%2): editor z něj neukáže žádné otázky a nezapíše ho.</translation>
    </message>
    <message>
        <location filename="../tools/editor/FolderDocument.cpp" line="235"/>
        <source>The file %1 has a line longer than %2 MiB, where the trainer stops reading: the editor shows the questions before it and does not change the file.</source>
        <translation>Soubor %1 má řádek delší než %2 MiB, u kterého trenažér přestane číst: editor ukáže otázky před ním a soubor nemění.</translation>
    </message>
    <message>
        <location filename="../tools/editor/FolderDocument.cpp" line="240"/>
        <source>The file %1 holds more text than the %2 MiB the trainer reads: the editor shows the questions the trainer reads and does not change the file.</source>
        <translation>Soubor %1 obsahuje víc textu než %2 MiB, které trenažér přečte: editor ukáže otázky, které trenažér přečte, a soubor nemění.</translation>
    </message>
    <message>
        <location filename="../tools/editor/FolderDocument.cpp" line="245"/>
        <source>You may not write the file %1: it is open for reading only.</source>
        <translation>Soubor %1 nemáte právo zapisovat: je otevřen jen pro čtení.</translation>
    </message>
    <message>
        <location filename="../tools/editor/FolderDocument.cpp" line="291"/>
        <source>The file&apos;s encoding</source>
        <translation>Kódování souboru</translation>
    </message>
    <message>
        <location filename="../tools/editor/FolderDocument.cpp" line="295"/>
        <source>The file %1 cannot hold %2: the text stays as it was.</source>
        <translation>Soubor %1 neumí uložit %2: text zůstává, jak byl.</translation>
    </message>
    <message>
        <location filename="../tools/editor/FolderDocument.cpp" line="299"/>
        <source>The file %1 is written in Windows-1250, which cannot hold %2 as the trainer would show it. Save the file in UTF-8 from now on (the trainer shows both), or go back to the text as it was?</source>
        <translation>Soubor %1 je zapsán ve Windows-1250, které neumí uložit %2 tak, aby ho trenažér ukázal. Ukládat soubor odteď v UTF-8 (trenažér ukáže obojí), nebo se vrátit k textu, jak byl?</translation>
    </message>
    <message>
        <location filename="../tools/editor/FolderDocument.cpp" line="370"/>
        <source>edit of a cell, the file in UTF-8</source>
        <translation>úprava buňky, soubor v UTF-8</translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/editor/FolderDocument.cpp" line="397"/>
        <source>adding of %n question(s)</source>
        <translation>
            <numerusform>přidání %n otázky</numerusform>
            <numerusform>přidání %n otázek</numerusform>
            <numerusform>přidání %n otázek</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/editor/FolderDocument.cpp" line="436"/>
        <source>removal of %n question(s)</source>
        <translation>
            <numerusform>smazání %n otázky</numerusform>
            <numerusform>smazání %n otázek</numerusform>
            <numerusform>smazání %n otázek</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/editor/FolderDocument.cpp" line="468"/>
        <source>move of %n question(s)</source>
        <translation>
            <numerusform>posun %n otázky</numerusform>
            <numerusform>posun %n otázek</numerusform>
            <numerusform>posun %n otázek</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../tools/editor/FolderDocument.cpp" line="560"/>
        <source>change of a test&apos;s title</source>
        <translation>změna názvu testu</translation>
    </message>
    <message>
        <location filename="../tools/editor/FolderDocument.cpp" line="569"/>
        <source>change of a test&apos;s points</source>
        <translation>změna bodů testu</translation>
    </message>
    <message>
        <location filename="../tools/editor/FolderDocument.cpp" line="578"/>
        <source>change of the settings</source>
        <translation>změna nastavení</translation>
    </message>
    <message>
        <location filename="../tools/editor/FolderDocument.cpp" line="600"/>
        <source>change of a test&apos;s file</source>
        <translation>změna souboru testu</translation>
    </message>
    <message>
        <location filename="../tools/editor/FolderDocument.cpp" line="640"/>
        <location filename="../tools/editor/FolderDocument.cpp" line="664"/>
        <source>New test</source>
        <translation>Nový test</translation>
    </message>
    <message>
        <location filename="../tools/editor/FolderDocument.cpp" line="642"/>
        <source>The catalogue holds %1 tests already, the most the trainer shows.</source>
        <translation>Katalog už obsahuje %1 testů, nejvíc, kolik trenažér ukáže.</translation>
    </message>
    <message>
        <location filename="../tools/editor/FolderDocument.cpp" line="643"/>
        <source>The catalogue has a section [%1] that the trainer does not read yet: it stands in the way of a new test. Rename or remove it in %2 first.</source>
        <translation>Katalog má oddíl [%1], který trenažér zatím nečte: překáží novému testu. Nejdřív ho v souboru %2 přejmenujte nebo odstraňte.</translation>
    </message>
    <message>
        <location filename="../tools/editor/FolderDocument.cpp" line="664"/>
        <source>new test</source>
        <translation>nový test</translation>
    </message>
    <message>
        <location filename="../tools/editor/FolderDocument.cpp" line="679"/>
        <source>removal of a test</source>
        <translation>odebrání testu</translation>
    </message>
    <message>
        <location filename="../tools/editor/FolderDocument.cpp" line="694"/>
        <source>move of a test</source>
        <translation>posun testu</translation>
    </message>
    <message>
        <location filename="../tools/editor/FolderDocument.cpp" line="728"/>
        <source>restoring of unsaved changes</source>
        <translation>obnovení neuložených změn</translation>
    </message>
    <message>
        <location filename="../tools/editor/QuestionPreview.cpp" line="30"/>
        <source>The question</source>
        <translation>Otázka</translation>
    </message>
    <message>
        <location filename="../tools/editor/QuestionPreview.cpp" line="30"/>
        <source>Answer %1</source>
        <translation>Odpověď %1</translation>
    </message>
    <message>
        <location filename="../tools/editor/QuestionPreview.cpp" line="44"/>
        <source>Preview</source>
        <translation>Náhled</translation>
    </message>
    <message>
        <location filename="../tools/editor/QuestionPreview.cpp" line="72"/>
        <source>Question %1 of %2</source>
        <translation>Otázka %1 z %2</translation>
    </message>
    <message>
        <location filename="../tools/editor/QuestionPreview.cpp" line="82"/>
        <source>%1 does not fit its box: the trainer shows it with a scroll bar.</source>
        <translation>%1 se nevejde do svého pole: trenažér ji ukáže s posuvníkem.</translation>
    </message>
    <message>
        <location filename="../tools/editor/QuestionPreview.cpp" line="84"/>
        <source>%1 is longer than %2 characters: the trainer shows only the first %2.</source>
        <translation>%1 je delší než %2 znaků: trenažér ukáže jen prvních %2.</translation>
    </message>
    <message>
        <location filename="../tools/editor/Saving.cpp" line="91"/>
        <source>Changed on the disk</source>
        <translation>Změněno na disku</translation>
    </message>
    <message>
        <location filename="../tools/editor/Saving.cpp" line="92"/>
        <source>The file %1 changed on the disk since the editor read it (another program wrote it). Overwrite it with the editor&apos;s text, reload it from the disk (the changes made to it here are lost), or cancel the save?</source>
        <translation>Soubor %1 se na disku změnil od chvíle, kdy ho editor přečetl (zapsal ho jiný program). Přepsat ho textem z editoru, načíst ho znovu z disku (změny provedené zde se ztratí), nebo ukládání zrušit?</translation>
    </message>
    <message>
        <location filename="../tools/editor/Saving.cpp" line="107"/>
        <source>The file %1 cannot be written (it is no regular file, or you may not write it or its folder). Nothing of it was changed.</source>
        <translation>Soubor %1 nelze zapsat (není to obyčejný soubor, nebo nemáte právo zapisovat do něj či do jeho složky). Nic v něm nebylo změněno.</translation>
    </message>
    <message>
        <location filename="../tools/editor/Saving.cpp" line="114"/>
        <source>The file %1 changed on the disk just now; it was not written. Save again to choose what to do.</source>
        <translation>Soubor %1 se právě teď změnil na disku; nebyl zapsán. Uložte znovu a zvolte, co s ním.</translation>
    </message>
    <message>
        <location filename="../tools/editor/Saving.cpp" line="123"/>
        <source>The file %1 could not be written (%2). It is as it was before the save.</source>
        <translation>Soubor %1 se nepodařilo zapsat (%2). Je takový, jaký byl před uložením.</translation>
    </message>
    <message>
        <location filename="../tools/editor/Saving.cpp" line="146"/>
        <source>Save</source>
        <translation>Uložení</translation>
    </message>
    <message>
        <location filename="../tools/editor/TrainerLaunch.cpp" line="83"/>
        <source>The folder %1 has no trainer of its own. The trainer reads its tests beside its program, so a copy of it must stand in the folder. Copy the trainer into the folder?</source>
        <translation>Složka %1 nemá vlastní trenažér. Trenažér čte testy ze složky svého programu, a tak v ní musí být jeho kopie. Zkopírovat trenažér do složky?</translation>
    </message>
    <message>
        <location filename="../tools/editor/TrainerLaunch.cpp" line="95"/>
        <source>the trainer %1 could not be started (%2)</source>
        <translation>trenažér %1 se nepodařilo spustit (%2)</translation>
    </message>
    <message>
        <location filename="../tools/editor/UnsavedKeeper.cpp" line="160"/>
        <source>The editor kept changes to this folder that were never saved (%1), from %2: the editor ended without saving them. Restore them?</source>
        <translation>Editor si uschoval změny této složky, které nebyly uloženy (%1), z %2: editor skončil, aniž je uložil. Obnovit je?</translation>
    </message>
    <message>
        <location filename="../tools/editor/UnsavedKeeper.cpp" line="165"/>
        <source>Since then %1 changed on the disk: restored, the kept text takes its place when you save.</source>
        <translation>Od té doby se na disku změnil soubor %1: po obnovení ho při uložení nahradí uschovaný text.</translation>
    </message>
    <message>
        <location filename="../tools/editor/main.cpp" line="28"/>
        <source>Usage: quiz-editor [OPTION]... [FOLDER]

Edits the tests of a program folder of the trainer: the catalogue Test.ini and the
question files it names, in a window. Every change is checked as it is made by the
checks of quiz-check, and a file saved without a change keeps every byte. Without
FOLDER the window opens empty: choose a folder with File &gt; Open folder.

Options:
  -h, --help      show this help and exit
  -v, --version   show the version and exit

Qt&apos;s options work too, for example -style NAME or -platform NAME.
The window is in Czech under a Czech locale (LC_ALL, LC_MESSAGES or LANG), in English
otherwise. See also quiz-editor(1), quiz-check(1), quiz-trainer(1).</source>
        <translation>Použití: quiz-editor [VOLBA]... [SLOŽKA]

Upravuje testy programové složky trenažéru: katalog Test.ini a soubory otázek,
které jmenuje, v okně. Každou změnu hned kontrolují kontroly programu quiz-check
a soubor uložený beze změny si ponechá každý bajt. Bez SLOŽKY se okno otevře
prázdné: složku vyberte v nabídce Soubor › Otevřít složku.

Volby:
  -h, --help      vypíše tuto nápovědu a skončí
  -v, --version   vypíše verzi a skončí

Fungují i volby Qt, například -style JMÉNO nebo -platform JMÉNO.
Okno je česky v českém prostředí (LC_ALL, LC_MESSAGES nebo LANG), jinak anglicky.
Viz také quiz-editor(1), quiz-check(1), quiz-trainer(1).</translation>
    </message>
    <message>
        <location filename="../tools/editor/PrintOptionsDialog.cpp" line="55"/>
        <source>The &amp;chosen test (none is chosen)</source>
        <translation>&amp;Zvolený test (žádný není zvolen)</translation>
    </message>
    <message>
        <location filename="../tools/editor/PrintOptionsDialog.cpp" line="56"/>
        <source>The &amp;chosen test: %1</source>
        <translation>&amp;Zvolený test: %1</translation>
    </message>
    <message>
        <location filename="../tools/editor/PrintOptionsDialog.cpp" line="60"/>
        <source>&amp;All tests of the catalogue, each with sheets of its own</source>
        <translation>&amp;Všechny testy katalogu, každý s vlastními listy</translation>
    </message>
    <message>
        <location filename="../tools/editor/PrintOptionsDialog.cpp" line="76"/>
        <source>Variants</source>
        <translation>Varianty</translation>
    </message>
    <message>
        <location filename="../tools/editor/PrintOptionsDialog.cpp" line="74"/>
        <source>Sheets A, B, … with the questions and answers in orders of their own; variant A keeps the file&apos;s order of questions</source>
        <translation>Listy A, B, … s otázkami a odpověďmi pokaždé v jiném pořadí; varianta A zachová pořadí otázek ze souboru</translation>
    </message>
    <message>
        <location filename="../tools/editor/PrintOptionsDialog.cpp" line="76"/>
        <source>&amp;Variants:</source>
        <translation>Va&amp;rianty:</translation>
    </message>
    <message>
        <location filename="../tools/editor/PrintOptionsDialog.cpp" line="80"/>
        <source>all</source>
        <translation>všechny</translation>
    </message>
    <message>
        <location filename="../tools/editor/PrintOptionsDialog.cpp" line="84"/>
        <source>Questions drawn from each test</source>
        <translation>Otázek vylosovaných z každého testu</translation>
    </message>
    <message>
        <location filename="../tools/editor/PrintOptionsDialog.cpp" line="82"/>
        <source>Questions of each test drawn at random, the same for every variant</source>
        <translation>Kolik otázek z každého testu se náhodně vylosuje, pro všechny varianty stejných</translation>
    </message>
    <message>
        <location filename="../tools/editor/PrintOptionsDialog.cpp" line="83"/>
        <source>&amp;Questions drawn from each test:</source>
        <translation>&amp;Otázek z každého testu:</translation>
    </message>
    <message>
        <location filename="../tools/editor/PrintOptionsDialog.cpp" line="90"/>
        <source>Seed</source>
        <translation>Semínko</translation>
    </message>
    <message>
        <location filename="../tools/editor/PrintOptionsDialog.cpp" line="88"/>
        <source>The seed of the random orders, printed on the key: the same seed, options and questions give the same sheets again</source>
        <translation>Semínko náhodných pořadí, vytištěné na klíči: stejné semínko, volby a otázky dají znovu stejné listy</translation>
    </message>
    <message>
        <location filename="../tools/editor/PrintOptionsDialog.cpp" line="90"/>
        <source>&amp;Seed:</source>
        <translation>&amp;Semínko:</translation>
    </message>
    <message>
        <location filename="../tools/editor/PrintOptionsDialog.cpp" line="93"/>
        <source>Sheets and answer key</source>
        <translation>Listy a klíč odpovědí</translation>
    </message>
    <message>
        <location filename="../tools/editor/PrintOptionsDialog.cpp" line="93"/>
        <source>Answer key only</source>
        <translation>Jen klíč odpovědí</translation>
    </message>
    <message>
        <location filename="../tools/editor/PrintOptionsDialog.cpp" line="93"/>
        <source>Sheets only, no key</source>
        <translation>Jen listy, bez klíče</translation>
    </message>
    <message>
        <location filename="../tools/editor/PrintOptionsDialog.cpp" line="95"/>
        <source>What to print</source>
        <translation>Co tisknout</translation>
    </message>
    <message>
        <location filename="../tools/editor/PrintOptionsDialog.cpp" line="95"/>
        <source>&amp;What to print:</source>
        <translation>&amp;Tisknout:</translation>
    </message>
    <message>
        <location filename="../tools/editor/PrintOptionsDialog.cpp" line="101"/>
        <source>Paper</source>
        <translation>Papír</translation>
    </message>
    <message>
        <location filename="../tools/editor/PrintOptionsDialog.cpp" line="101"/>
        <source>Pa&amp;per:</source>
        <translation>&amp;Papír:</translation>
    </message>
    <message>
        <location filename="../tools/editor/PrintOptionsDialog.cpp" line="105"/>
        <source>P&amp;review…</source>
        <translation>&amp;Náhled…</translation>
    </message>
    <message>
        <location filename="../tools/editor/SheetPrinting.cpp" line="40"/>
        <source>There is nothing to print: %1.</source>
        <translation>Není co tisknout: %1.</translation>
    </message>
    <message>
        <location filename="../tools/editor/SheetPrinting.cpp" line="44"/>
        <source>There is nothing to print: no question has both a right answer and a wrong one that a student could mark on paper.</source>
        <translation>Není co tisknout: žádná otázka nemá správnou i špatnou odpověď, aby ji žák mohl na papíře označit.</translation>
    </message>
</context>
<context>
    <name>QuizPrint</name>
    <message>
        <location filename="../tools/print/Arguments.cpp" line="21"/>
        <source>%1 takes a whole number from %2 to %3, not &apos;%4&apos;</source>
        <translation>%1 potřebuje celé číslo od %2 do %3, ne „%4“</translation>
    </message>
    <message>
        <location filename="../tools/print/Arguments.cpp" line="38"/>
        <source>the output &apos;%1&apos; must end in .pdf or .odt</source>
        <translation>výstup „%1“ musí končit na .pdf nebo .odt</translation>
    </message>
    <message>
        <location filename="../tools/print/Arguments.cpp" line="52"/>
        <source>--seed takes a whole number from 0 to %1, not &apos;%2&apos;</source>
        <translation>--seed potřebuje celé číslo od 0 do %1, ne „%2“</translation>
    </message>
    <message>
        <location filename="../tools/print/Arguments.cpp" line="64"/>
        <source>the page size &apos;%1&apos; is neither A4 nor Letter</source>
        <translation>velikost stránky „%1“ není A4 ani Letter</translation>
    </message>
    <message>
        <location filename="../tools/print/Arguments.cpp" line="69"/>
        <location filename="../tools/print/Arguments.cpp" line="130"/>
        <source>unknown option &apos;%1&apos;</source>
        <translation>neznámý přepínač „%1“</translation>
    </message>
    <message>
        <location filename="../tools/print/Arguments.cpp" line="92"/>
        <source>no program folder or question file given</source>
        <translation>chybí složka programu nebo soubor s otázkami</translation>
    </message>
    <message>
        <location filename="../tools/print/Arguments.cpp" line="94"/>
        <source>no output given: name the file to write with -o FILE.pdf or -o FILE.odt</source>
        <translation>chybí výstup: soubor k zápisu udejte přepínačem -o SOUBOR.pdf nebo -o SOUBOR.odt</translation>
    </message>
    <message>
        <location filename="../tools/print/Arguments.cpp" line="96"/>
        <source>--key-only and --no-key leave nothing to print</source>
        <translation>--key-only a --no-key spolu nenechají nic k tisku</translation>
    </message>
    <message>
        <location filename="../tools/print/Arguments.cpp" line="135"/>
        <source>the option &apos;%1&apos; needs a value</source>
        <translation>přepínač „%1“ potřebuje hodnotu</translation>
    </message>
    <message>
        <location filename="../tools/print/Arguments.cpp" line="155"/>
        <source>Usage: quiz-print -o FILE.pdf|FILE.odt [OPTION]... FOLDER [TEST]...
       quiz-print -o FILE.pdf|FILE.odt [OPTION]... QUESTION-FILE

Lays out a test on paper: a sheet for each variant with the test&apos;s title, &quot;Jméno:&quot;,
&quot;Třída:&quot;, &quot;Datum:&quot;, the questions numbered and their answers lettered A-E in a shuffled
order, each with a box to mark; then an answer key on pages of its own. The questions are
read as the trainer reads them: every test of the program folder&apos;s catalogue Test.ini, or
the tests named by number or title, or one question file. Each test gets sheets of its own.
A question without a right answer or without a wrong one is left out and reported with its
file and line.

The output is a PDF (its font embedded) or, for FILE.odt, an OpenDocument text that
LibreOffice and Word can edit. The sheet is in Czech.

Options:
  -o, --output FILE   the file to write: its extension .pdf or .odt chooses the format
  --variants N        N sheets (A, B, ...) with the questions and answers in other orders
                      (1 to 26, default 1); variant A keeps the file&apos;s order of questions
  --seed S            the seed of the random orders: the same seed, options and files give
                      the same sheets (default: a new one, printed on the key)
  --questions K       K questions of each test drawn at random, the same for every variant
  --key-only          only the answer key
  --no-key            only the sheets
  --page-size SIZE    A4 or Letter (default: Letter where the locale measures in inches,
                      A4 elsewhere)
  -h, --help          show this help and exit
  -v, --version       show the version and exit

The key gives for each variant the question&apos;s number, the right letter and the question&apos;s
points (the test&apos;s Rating), and the total.

Exit status: 0 when every question was printed, 1 when some questions or tests were left
out, 2 when nothing was written (a usage error, nothing to print, a file that cannot be
written).

The messages are in Czech under a Czech locale (LC_ALL, LC_MESSAGES or LANG), in English
otherwise.</source>
        <translation>Použití: quiz-print -o SOUBOR.pdf|SOUBOR.odt [PŘEPÍNAČ]... SLOŽKA [TEST]...
         quiz-print -o SOUBOR.pdf|SOUBOR.odt [PŘEPÍNAČ]... SOUBOR-S-OTÁZKAMI

Připraví test na papír: list pro každou variantu s názvem testu, „Jméno:“, „Třída:“,
„Datum:“, očíslovanými otázkami a jejich odpověďmi označenými A–E v zamíchaném pořadí,
každou s políčkem k označení; pak klíč odpovědí na vlastních stránkách. Otázky se čtou
tak, jak je čte trenažér: všechny testy katalogu Test.ini složky programu, nebo testy
zadané číslem či názvem, nebo jeden soubor s otázkami. Každý test má vlastní listy.
Otázka bez správné odpovědi nebo bez špatné se vynechá a vypíše se souborem a řádkem.

Výstupem je PDF (s vloženým písmem), nebo pro SOUBOR.odt dokument OpenDocument, který
jde upravit v LibreOffice i ve Wordu. List je česky.

Přepínače:
  -o, --output SOUBOR  soubor k zápisu: přípona .pdf nebo .odt určí formát
  --variants N         N listů (A, B, ...) s otázkami a odpověďmi v jiném pořadí
                       (1 až 26, bez přepínače 1); varianta A má otázky v pořadí souboru
  --seed S             semínko náhodného pořadí: stejné semínko, přepínače a soubory dají
                       stejné listy (bez přepínače nové, vytištěné na klíči)
  --questions K        K náhodně vybraných otázek z každého testu, stejných pro všechny
                       varianty
  --key-only           jen klíč odpovědí
  --no-key             jen listy
  --page-size VELIKOST A4 nebo Letter (bez přepínače Letter tam, kde národní prostředí
                       měří v palcích, jinde A4)
  -h, --help           vypíše tuto nápovědu a skončí
  -v, --version        vypíše verzi a skončí

Klíč uvádí pro každou variantu číslo otázky, písmeno správné odpovědi a body za otázku
(Rating testu) a součet.

Návratový kód: 0 = vytištěny všechny otázky, 1 = některé otázky nebo testy se vynechaly,
2 = nic se nezapsalo (chybné použití, nic k tisku, soubor nejde zapsat).

Hlášení jsou česky, je-li národní prostředí české (LC_ALL, LC_MESSAGES nebo LANG), jinak
anglicky.</translation>
    </message>
    <message>
        <location filename="../tools/print/Run.cpp" line="38"/>
        <source>&apos;%1&apos; does not exist</source>
        <translation>„%1“ neexistuje</translation>
    </message>
    <message>
        <location filename="../tools/print/Run.cpp" line="46"/>
        <source>&apos;%1&apos; is a question file: tests are named only in a program folder</source>
        <translation>„%1“ je soubor s otázkami: testy se vybírají jen ve složce programu</translation>
    </message>
    <message>
        <location filename="../tools/print/SheetSource.cpp" line="259"/>
        <source>test &apos;%1&apos; has no question to print: it is left out</source>
        <translation>test „%1“ nemá žádnou otázku k tisku: vynechává se</translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/print/SheetSource.cpp" line="265"/>
        <source>test &apos;%1&apos; has only %n question(s): all of them are printed</source>
        <translation>
            <numerusform>test „%1“ má jen %n otázku: tiskne se celý</numerusform>
            <numerusform>test „%1“ má jen %n otázky: tisknou se všechny</numerusform>
            <numerusform>test „%1“ má jen %n otázek: tisknou se všechny</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../tools/print/Run.cpp" line="68"/>
        <source>the PDF could not be made</source>
        <translation>PDF nešlo vytvořit</translation>
    </message>
    <message>
        <location filename="../tools/print/Run.cpp" line="82"/>
        <source>the document could not be packed</source>
        <translation>dokument nešlo zabalit</translation>
    </message>
    <message>
        <location filename="../tools/print/Run.cpp" line="112"/>
        <source>no question to print: nothing was written</source>
        <translation>žádná otázka k tisku: nic se nezapsalo</translation>
    </message>
    <message>
        <location filename="../tools/print/Run.cpp" line="114"/>
        <source>warning: the font %1 is not installed (package fonts-liberation): another font is used</source>
        <translation>varování: písmo %1 není nainstalované (balíček fonts-liberation): použije se jiné</translation>
    </message>
    <message>
        <location filename="../tools/print/Run.cpp" line="129"/>
        <source>cannot write %1 (%2): nothing was written</source>
        <translation>%1 nejde zapsat (%2): nic se nezapsalo</translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/print/Run.cpp" line="132"/>
        <source>%1: %n test(s)</source>
        <translation>
            <numerusform>%1: %n test</numerusform>
            <numerusform>%1: %n testy</numerusform>
            <numerusform>%1: %n testů</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/print/Run.cpp" line="133"/>
        <source>%n question(s)</source>
        <translation>
            <numerusform>%n otázka</numerusform>
            <numerusform>%n otázky</numerusform>
            <numerusform>%n otázek</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/print/Run.cpp" line="134"/>
        <source>%n variant(s)</source>
        <translation>
            <numerusform>%n varianta</numerusform>
            <numerusform>%n varianty</numerusform>
            <numerusform>%n variant</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../tools/print/Run.cpp" line="136"/>
        <source>%n page(s)</source>
        <translation>
            <numerusform>%n strana</numerusform>
            <numerusform>%n strany</numerusform>
            <numerusform>%n stran</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../tools/print/Run.cpp" line="138"/>
        <source>seed: %1</source>
        <translation>semínko: %1</translation>
    </message>
    <message>
        <location filename="../tools/print/SheetSource.cpp" line="33"/>
        <source>a line longer than %1 MiB</source>
        <translation>řádek delší než %1 MiB</translation>
    </message>
    <message>
        <location filename="../tools/print/SheetSource.cpp" line="35"/>
        <source>more than %1 MiB of text</source>
        <translation>víc než %1 MiB textu</translation>
    </message>
    <message>
        <location filename="../tools/print/SheetSource.cpp" line="37"/>
        <source>more than %1 questions</source>
        <translation>víc než %1 otázek</translation>
    </message>
    <message>
        <location filename="../tools/print/SheetSource.cpp" line="86"/>
        <source>%1: cannot open the question file (%2): its test is left out</source>
        <translation>%1: soubor s otázkami nejde otevřít (%2): jeho test se vynechává</translation>
    </message>
    <message>
        <location filename="../tools/print/SheetSource.cpp" line="90"/>
        <source>%1:%2: the trainer stops reading here (%3): the questions from this line on are left out</source>
        <translation>%1:%2: tady trenažér přestane číst (%3): otázky od tohoto řádku se vynechávají</translation>
    </message>
    <message>
        <location filename="../tools/print/SheetSource.cpp" line="107"/>
        <source>%1: a read error (%2): the questions after it are left out</source>
        <translation>%1: chyba čtení (%2): otázky za ní se vynechávají</translation>
    </message>
    <message>
        <location filename="../tools/print/SheetSource.cpp" line="144"/>
        <source>%1: left out: the question has no right answer</source>
        <translation>%1: vynechána: otázka nemá správnou odpověď</translation>
    </message>
    <message>
        <location filename="../tools/print/SheetSource.cpp" line="151"/>
        <source>%1: left out: the question has no wrong answer</source>
        <translation>%1: vynechána: otázka nemá žádnou špatnou odpověď</translation>
    </message>
    <message>
        <location filename="../tools/print/SheetSource.cpp" line="201"/>
        <source>the catalogue has no test &apos;%1&apos;: give a number from 1 to %2 or a title</source>
        <translation>katalog nemá test „%1“: udejte číslo od 1 do %2 nebo název</translation>
    </message>
    <message>
        <location filename="../tools/print/SheetSource.cpp" line="217"/>
        <source>the catalogue %1 names no tests (its Count is missing or 0)</source>
        <translation>katalog %1 neuvádí žádné testy (Count chybí nebo je 0)</translation>
    </message>
    <message>
        <location filename="../tools/print/SheetSource.cpp" line="230"/>
        <source>%1: test %2 has no File: it is left out</source>
        <translation>%1: test %2 nemá File: vynechává se</translation>
    </message>
    <message>
        <location filename="../tools/print/SheetSource.cpp" line="245"/>
        <source>cannot read the catalogue %1 of %2 (%3)</source>
        <translation>katalog %1 ve složce %2 nejde přečíst (%3)</translation>
    </message>
    <message>
        <location filename="../tools/print/main.cpp" line="52"/>
        <source>Try &apos;quiz-print --help&apos;.</source>
        <translation>Zkuste „quiz-print --help“.</translation>
    </message>
</context>
</TS>
