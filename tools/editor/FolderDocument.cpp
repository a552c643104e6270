// SPDX-License-Identifier: MIT
#include "FolderDocument.h"

#include "EditCommands.h"
#include "EditorDialogs.h"
#include "EditorTexts.h"

#include "Converter.h"
#include "OpenFailureText.h"
#include "ProgramFolders.h"
#include "RunFiles.h"
#include "RunMessages.h"
#include "TextCodec.h"
#include "TextRules.h"

#include <QFile>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace QuizEditor {

namespace {

// Keeps exactly one slash at the end, so that a later startsWith(FFolder) matches whole folder
// names only: "/a/b/" is no prefix of "/a/bc/x.txt", while "/a/b" would be. The root "/" stays as
// it is.
QByteArray withSlash(QByteArray folder)
{
    if (!folder.endsWith('/'))
        folder += '/';
    return folder;
}

// Resolves links and relative parts. The result is empty when the path cannot be resolved, as for
// a file that is not there yet, and callers take empty as that answer.
QByteArray realPath(const QByteArray& path)
{
    // With a null buffer realpath allocates the result itself, so it has to be freed here; free
    // accepts the null of a failure.
    char* real = ::realpath(path.constData(), nullptr);
    const QByteArray resolved = real ? QByteArray(real) : QByteArray();
    std::free(real);
    return resolved;
}

// A line is a row of the table when any of its fields holds text.
bool isRow(QByteArrayView line)
{
    // Has no bound of its own: it ends at the first field with text or at the first field number
    // the line does not have. ";;x" is a row, while ";;" and an empty line are not.
    for (int n = 0;; ++n) {
        const TFieldSpan span = FieldSpan(line, n);
        if (!span.Found)
            return false;
        if (span.Length > 0)
            return true;
    }
}

// Cuts the leading fields off its own copy of the view, so the caller's line stays whole: field 1
// of "a;b;c" drops "a" and returns "b". The result points into the same bytes and must not outlive
// them.
QByteArrayView fieldOf(QByteArrayView line, int field)
{
    for (int k = 0; k < field; ++k)
        CutField(line);
    return CutField(line);
}

// A value of the catalogue holds no line break and no control character; the blanks at its
// ends would only be put in quotes.
QString cleanValue(const QString& text)
{
    QString clean = text;
    for (QChar& c : clean) {
        // Each such character becomes a blank instead of vanishing, so the words on both sides of
        // a line break stay apart: "A\nB" gives "A B".
        if (c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    return clean.trimmed();
}

// Zero stands for "no single character is to blame": RemoveRows and MoveRows pass it, and SetCell
// does when the text could be encoded but the changed file failed StartsAsRead.
QString characterName(char32_t c)
{
    return c == 0 ? Tr::tr("a character") : QuizConvert::characterName(c);
}

} // namespace

FolderDocument::FolderDocument(QObject* parent) : QObject(parent)
{
}

FolderDocument::~FolderDocument() = default;

QString FolderDocument::ShownFolder() const
{
    return QFile::decodeName(FFolder);
}

// Every check comes before the first change, so a failed call leaves the folder that was open, its
// files and its undo stack untouched and only fills in the error.
bool FolderDocument::Open(const QByteArray& folder, QString& error)
{
    struct stat info { };
    const QByteArray real = realPath(folder);
    if (real.isEmpty() || ::stat(real.constData(), &info) != 0) {
        error = Tr::tr("The folder %1 does not exist.").arg(QFile::decodeName(folder));
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        error = Tr::tr("%1 is not a folder.").arg(QFile::decodeName(folder));
        return false;
    }
    // Both signals go out while the old folder is still in place, so listeners can let go of it
    // before the files vanish.
    emit aboutToOpen();
    emit catalogueAboutToReset();
    // The commands name files by their index in FFiles, so the undo history cannot outlive that
    // list.
    FStack.clear();
    FFiles.clear();
    FTestFiles.clear();
    FFolder = withSlash(real);
    FFinder = TFileFinder(FFolder);
    // Has to be known before the files are resolved below, because FileForName copies this reason
    // into each file it loads.
    FReadOnly = MayWrite(FFolder)
                    ? QString()
                    : Tr::tr("You may not write into the folder %1: it is open for reading only.").arg(ShownFolder());
    // The order matters: ResolveTestFiles reads the number of tests and their file names from the
    // catalogue loaded here.
    ReloadCatalogue();
    ResolveTestFiles();
    emit opened();
    emit catalogueReset();
    return true;
}

// Ends in one of three states: a new catalogue in memory when there is none, an empty and locked
// one when reading failed, or the text that was read, locked when it was cut short or may not be
// written. The stamp describes a file on the disk only in the last case.
void FolderDocument::ReloadCatalogue()
{
    FCataloguePath = FFinder.Find(CatalogueFileName);
    const TFileBytes read = ReadFileBytes(FCataloguePath, TIniFile::MaxTextBytes);
    FCatalogueReadOnly.clear();
    FCatalogueStamp = read.Failure == TOpenFailure::None ? read.Stamp : TFileStamp();
    if (read.Failure == TOpenFailure::Missing) {
        // A folder without a catalogue gets a new one, written once it has a change.
        FCatalogue = TIniEditor(NewCatalogue());
        // The new text counts as saved, so merely opening such a folder leaves nothing to save.
        FCatalogueSavedText = FCatalogue.Text();
        return;
    }
    if (read.Failure != TOpenFailure::None) {
        FCatalogueReadOnly =
            Tr::tr("The catalogue %1 cannot be read (%2): the editor does not write it.")
                .arg(QString::fromLatin1(CatalogueFileName), OpenFailureText(read.Failure, read.Error));
        FCatalogue = TIniEditor(QByteArray());
    } else {
        FCatalogue = TIniEditor(read.Bytes);
        if (!read.Whole)
            FCatalogueReadOnly = Tr::tr("The catalogue %1 is longer than the %2 MiB the trainer reads: the editor "
                                        "shows what the trainer reads and does not change it.")
                                     .arg(QString::fromLatin1(CatalogueFileName))
                                     .arg(TIniFile::MaxTextBytes / (1024 * 1024));
        else if (!MayWrite(FCataloguePath))
            FCatalogueReadOnly = Tr::tr("You may not write the catalogue %1: it is open for reading only.")
                                     .arg(QString::fromLatin1(CatalogueFileName));
    }
    // The baseline for CatalogueChanged, taken from the editor's own text and not from the bytes
    // read, so that both sides of that comparison have the same form.
    FCatalogueSavedText = FCatalogue.Text();
}

// Compares the texts instead of keeping a flag, so a catalogue brought back to its saved text, by
// undo or by hand, counts as unchanged again.
bool FolderDocument::CatalogueChanged() const
{
    return FCatalogue.Text() != FCatalogueSavedText;
}

// The folder's reason goes before the catalogue's own. It also covers a missing catalogue in a
// folder that may not be written, for which ReloadCatalogue sets no reason.
QString FolderDocument::CatalogueReadOnly() const
{
    return !FReadOnly.isEmpty() ? FReadOnly : FCatalogueReadOnly;
}

// Counts the entries made by ResolveTestFiles, which include tests that name no file.
int FolderDocument::TestCount() const
{
    return static_cast<int>(FTestFiles.size());
}

TTest FolderDocument::Test(int n) const
{
    return ReadCatalogueTest(Catalogue(), n);
}

TCatalogueSettings FolderDocument::Settings() const
{
    return ReadCatalogueSettings(Catalogue());
}

// Tests count from 1 and the vector from 0. The result -1 means either that there is no such test
// or that the test names no file, so callers must check it before using it as an index.
int FolderDocument::FileOfTest(int n) const
{
    return n >= 1 && n <= TestCount() ? FTestFiles[static_cast<std::size_t>(n - 1)] : -1;
}

// Several tests may share one file; the first of them is returned, and 0 when no test names it.
int FolderDocument::TestOfFile(int id) const
{
    const auto found = std::find(FTestFiles.begin(), FTestFiles.end(), id);
    return found == FTestFiles.end() ? 0 : static_cast<int>(found - FTestFiles.begin()) + 1;
}

QString FolderDocument::ShownName(int id) const
{
    return ToDisplay(File(id).Name);
}

// Rebuilds the link from tests to files after each change of the catalogue. Files are only added
// to FFiles here, not removed: one that no test names keeps its id and its edits, so the undo
// commands stay valid and undoing the change finds the same file again.
void FolderDocument::ResolveTestFiles()
{
    const TIniFile ini = Catalogue();
    const int count = ReadCatalogueNumber(ini, CountSetting);
    FTestFiles.assign(static_cast<std::size_t>(count), -1);
    for (int n = 1; n <= count; ++n) {
        const QByteArray name = ReadCatalogueTest(ini, n).FileName;
        if (!name.isEmpty())
            FTestFiles[static_cast<std::size_t>(n - 1)] = FileForName(name);
    }
}

// Returns the id of the file with this name, loading it on first use. A missing file gets an entry
// too, with no lines, and is editable unless the folder is locked.
int FolderDocument::FileForName(const QByteArray& name)
{
    const QByteArray path = FFinder.Find(name);
    const QByteArray real = realPath(path);
    // Files are told apart by their real path, so two names leading to one file through a link
    // share one entry and cannot be edited into different versions. A file that is not there has
    // no real path, and its plain path stands in.
    const QByteArray identity = real.isEmpty() ? path : real;
    for (std::size_t i = 0; i < FFiles.size(); ++i) {
        if (FFiles[i]->Identity == identity)
            return static_cast<int>(i);
    }
    // Each file lives in its own allocation, so a reference to it stays valid when FFiles grows.
    auto file = std::make_unique<QuestionFile>();
    file->Name = name;
    file->Path = path;
    file->Identity = identity;
    TQuestionFileRead read = ReadQuestionFileText(path);
    file->Failure = read.Failure;
    // After any failure the text stays empty and the stamp keeps its default, by which
    // UnsavedFiles knows a file without a copy on the disk.
    if (read.Failure == TOpenFailure::None) {
        file->Stamp = read.Stamp;
        file->State.Text = std::move(read.Text);
        file->Saved = file->State.Text.Bytes();
    }
    const TQuestionFileText& text = file->State.Text;
    file->State.RowLines.resize(static_cast<std::size_t>(text.LineCount()));
    for (int i = 0; i < text.LineCount(); ++i)
        file->State.RowLines[static_cast<std::size_t>(i)] = isRow(text.Line(i));
    const QString shown = ToDisplay(name);
    // The first reason that applies wins, from the folder down to the file's permissions. A
    // missing file is no reason for a lock, and its permission is not asked for, since it can
    // still be created.
    if (!FReadOnly.isEmpty()) {
        file->ReadOnly = FReadOnly;
    } else if (read.Failure != TOpenFailure::None && read.Failure != TOpenFailure::Missing) {
        file->ReadOnly = Tr::tr("The file %1 cannot be read (%2): the editor shows no questions of it and does "
                                "not write it.")
                             .arg(shown, OpenFailureText(read.Failure, read.Error));
    } else if (text.Lock() == TQuestionFileText::TLock::LineTooLong) {
        file->ReadOnly = Tr::tr("The file %1 has a line longer than %2 MiB, where the trainer stops reading: the "
                                "editor shows the questions before it and does not change the file.")
                             .arg(shown)
                             .arg(MaxLineBytes / (1024 * 1024));
    } else if (text.Lock() != TQuestionFileText::TLock::None) {
        file->ReadOnly = Tr::tr("The file %1 holds more text than the %2 MiB the trainer reads: the editor shows "
                                "the questions the trainer reads and does not change the file.")
                             .arg(shown)
                             .arg(MaxLoadBytes / (1024 * 1024));
    } else if (read.Failure == TOpenFailure::None && !MayWrite(path)) {
        file->ReadOnly = Tr::tr("You may not write the file %1: it is open for reading only.").arg(shown);
    }
    Recount(*file);
    FFiles.push_back(std::move(file));
    return static_cast<int>(FFiles.size()) - 1;
}

void FolderDocument::Recount(QuestionFile& file)
{
    file.Rows.clear();
    for (std::size_t i = 0; i < file.State.RowLines.size(); ++i) {
        if (file.State.RowLines[i])
            file.Rows.push_back(static_cast<int>(i));
    }
}

int FolderDocument::RowOfLine(int id, int line) const
{
    const std::vector<int>& rows = File(id).Rows;
    if (rows.empty())
        return -1;
    const auto at = std::lower_bound(rows.begin(), rows.end(), line);
    return at == rows.end() ? static_cast<int>(rows.size()) - 1 : static_cast<int>(at - rows.begin());
}

// A view into the file's text, not a copy: use it before the next change of the file.
QByteArrayView FolderDocument::RowLine(int id, int row) const
{
    return File(id).State.Text.Line(LineOfRow(id, row));
}

QString FolderDocument::Cell(int id, int row, int field) const
{
    return ToDisplay(fieldOf(RowLine(id, row), field));
}

// Editing is decided for each cell: even in an editable file, a field that ShowsWhole turns down
// stays locked.
bool FolderDocument::CellEditable(int id, int row, int field) const
{
    return IsEditable(id) && ShowsWhole(fieldOf(RowLine(id, row), field));
}

// ---- Changes of a question file -------------------------------------------------------------

bool FolderDocument::RefuseEncoding(const QString& file, char32_t unmapped, bool canConvert) const
{
    // True means the caller must drop its change, false that the user agreed to UTF-8. Nothing is
    // converted here; that is left to the caller. Where conversion is no choice, the dialog only
    // warns and the answer is always true.
    Question question;
    question.Type = Question::Kind::Question;
    question.Title = Tr::tr("The file's encoding");
    if (!canConvert) {
        question.Type = Question::Kind::Warning;
        question.Text =
            Tr::tr("The file %1 cannot hold %2: the text stays as it was.").arg(file, characterName(unmapped));
        Ask(FDialogParent, question);
        return true;
    }
    question.Text = Tr::tr("The file %1 is written in Windows-1250, which cannot hold %2 as the trainer would show "
                           "it. Save the file in UTF-8 from now on (the trainer shows both), or go back to the "
                           "text as it was?")
                        .arg(file, characterName(unmapped));
    question.Choices = {Choice::SaveAsUtf8, Choice::GoBack};
    question.Escape = Choice::GoBack;
    // Only the explicit choice of UTF-8 lets the change go on; any other answer keeps the old
    // text.
    return Ask(FDialogParent, question) != Choice::SaveAsUtf8;
}

// Builds one line of the file from the texts of its fields. At the first character the encoding
// lacks it returns false with that character in unmapped and leaves line as it was.
bool FolderDocument::EncodeFields(int id, const std::vector<QString>& fields, QByteArray& line, char32_t& unmapped)
{
    const TTextEncoding encoding = File(id).State.Text.Encoding();
    std::vector<QByteArray> encoded;
    TFieldCleanup any;
    for (const QString& field : fields) {
        TFieldCleanup cleanup;
        const QString clean = CleanFieldText(field, &cleanup);
        any.Semicolons = any.Semicolons || cleanup.Semicolons;
        any.LineBreaks = any.LineBreaks || cleanup.LineBreaks;
        QByteArray bytes;
        if (!AppendInEncoding(clean, encoding, bytes, &unmapped))
            return false;
        encoded.push_back(Trimmed(bytes).toByteArray());
    }
    // Empty fields at the end are dropped, those in between kept to hold their places: "a", "",
    // "b", "" becomes "a;;b". A row of empty fields only becomes an empty line.
    while (!encoded.empty() && encoded.back().isEmpty())
        encoded.pop_back();
    line.clear();
    for (std::size_t k = 0; k < encoded.size(); ++k)
        line += (k > 0 ? ";" : "") + encoded[k];
    // Told once for the whole row, however many fields were cleaned.
    if (any.Semicolons || any.LineBreaks)
        emit textCleaned(any.Semicolons, any.LineBreaks);
    return true;
}

// An edit that fits the file's encoding becomes a command for one line; otherwise, once the user
// agrees, a command for the whole file in UTF-8. True also covers a text that changes nothing;
// false means that the cell keeps its old text.
bool FolderDocument::SetCell(int id, int row, int field, const QString& text)
{
    if (!CellEditable(id, row, field))
        return false;
    QuestionFile& file = *FFiles[static_cast<std::size_t>(id)];
    TQuestionFileText& lines = file.State.Text;
    const int line = LineOfRow(id, row);
    TFieldCleanup cleanup;
    const QString clean = CleanFieldText(text, &cleanup);
    if (cleanup.Semicolons || cleanup.LineBreaks)
        emit textCleaned(cleanup.Semicolons, cleanup.LineBreaks);
    const QByteArray old = lines.Line(line).toByteArray();
    QByteArray bytes;
    char32_t unmapped = 0;
    if (AppendInEncoding(clean, lines.Encoding(), bytes, &unmapped)) {
        const QByteArray changed = TQuestionFileText::WithField(old, field, Trimmed(bytes));
        // The same bytes make no undo step.
        if (changed == old)
            return true;
        // A trial on the live text: the line is changed to record its new state and to ask
        // StartsAsRead about the result, then put back at once. The change itself happens when the
        // command is pushed, since QUndoStack::push runs redo.
        const TQuestionFileText::TLine before = lines.LineAt(line);
        lines.SetLine(line, changed);
        const TQuestionFileText::TLine after = lines.LineAt(line);
        const bool startsAsRead = lines.StartsAsRead();
        lines.PutLine(line, before);
        if (startsAsRead) {
            FStack.push(new LineCommand(*this, id, line, before, after, row, field));
            return true;
        }
    }
    if (RefuseEncoding(ShownName(id), unmapped, lines.Encoding() == TTextEncoding::Windows1250))
        return false;
    // Conversion can change the bytes of many lines, so undo needs the state of the whole file; it
    // is prepared on a copy, and a failure on the way leaves the file alone.
    FileState after = file.State;
    after.Text.ConvertToUtf8();
    // AppendInEncoding adds to what is there, so the bytes of the first try must go.
    bytes.clear();
    if (!AppendInEncoding(clean, after.Text.Encoding(), bytes))
        return false;
    // Starts from the converted line, not from old, whose other fields are still in the former
    // encoding.
    after.Text.SetLine(line, TQuestionFileText::WithField(after.Text.Line(line), field, Trimmed(bytes)));
    FStack.push(new FileCommand(*this, id, file.State, std::move(after), {row, 1}, {row, 1},
                                Tr::tr("edit of a cell, the file in UTF-8")));
    return true;
}

// Puts the new rows before the given row, or after the last one when row is the row count or more.
// All of them go in as one undo step, or none does.
bool FolderDocument::InsertRows(int id, int row, const std::vector<std::vector<QString>>& rows)
{
    if (!FileWritable(id) || rows.empty())
        return false;
    QuestionFile& file = *FFiles[static_cast<std::size_t>(id)];
    FileState after = file.State;
    const int count = RowCount(id);
    const int at = row < count ? LineOfRow(id, row) : count > 0 ? LineOfRow(id, count - 1) + 1 : after.Text.LineCount();
    std::vector<QByteArray> lines(rows.size());
    char32_t unmapped = 0;
    bool held = true;
    for (std::size_t k = 0; k < rows.size() && held; ++k)
        held = EncodeFields(id, rows[k], lines[k], unmapped);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (held) {
            FileState inserted = after;
            // The text and the row marks must grow at the same place, as both are indexed by line.
            // The mark is set even for a line without text, so a new empty question shows in the
            // table although isRow would not count it.
            for (std::size_t k = 0; k < lines.size(); ++k) {
                inserted.Text.InsertLine(at + static_cast<int>(k), lines[k]);
                inserted.RowLines.insert(inserted.RowLines.begin() + at + static_cast<int>(k), 1);
            }
            if (inserted.Text.StartsAsRead()) {
                FStack.push(new FileCommand(
                    *this, id, file.State, std::move(inserted), {row, 0}, {row, static_cast<int>(rows.size())},
                    Tr::tr("adding of %n question(s)", nullptr, static_cast<int>(rows.size()))));
                return true;
            }
        }
        if (attempt > 0 || RefuseEncoding(ShownName(id), unmapped, after.Text.Encoding() == TTextEncoding::Windows1250))
            return false;
        after.Text.ConvertToUtf8();
        held = true;
        for (std::size_t k = 0; k < rows.size() && held; ++k)
            held = EncodeFields(id, rows[k], lines[k], unmapped);
    }
    return false;
}

// The rows may come in any order, with repeats or out of range; false when none is left after
// sorting that out.
bool FolderDocument::RemoveRows(int id, std::vector<int> rows)
{
    if (!FileWritable(id))
        return false;
    std::sort(rows.begin(), rows.end());
    // A repeated row would remove its line number twice, and the second time another line stands
    // there.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(), [&](int r) { return r < 0 || r >= RowCount(id); }), rows.end());
    if (rows.empty())
        return false;
    QuestionFile& file = *FFiles[static_cast<std::size_t>(id)];
    FileState after = file.State;
    // Goes from the last row to the first, so the line numbers of the rows still to be removed
    // stay right; LineOfRow reads them from the live file, which has not changed yet.
    for (auto r = rows.rbegin(); r != rows.rend(); ++r) {
        const int line = LineOfRow(id, *r);
        after.Text.RemoveLine(line);
        after.RowLines.erase(after.RowLines.begin() + line);
    }
    // Taking lines away can change how the file starts, so this needs the same check as new text.
    // Zero is passed because no character was typed.
    if (!after.Text.StartsAsRead()) {
        if (RefuseEncoding(ShownName(id), 0, after.Text.Encoding() == TTextEncoding::Windows1250))
            return false;
        after.Text.ConvertToUtf8();
    }
    // The two ranges are the rows to show after undo and after redo. Removing rows 1 and 3 of five
    // gives {1, 3} and {1, 1}; removing rows 3 and 4 leaves three, so the second becomes {2, 1},
    // the new last row. With nothing left it is {0, 0}.
    const int left = RowCount(id) - static_cast<int>(rows.size());
    const int first = rows.front();
    FStack.push(new FileCommand(*this, id, file.State, std::move(after), {first, rows.back() - first + 1},
                                {std::min(first, std::max(left - 1, 0)), left > 0 ? 1 : 0},
                                Tr::tr("removal of %n question(s)", nullptr, static_cast<int>(rows.size()))));
    return true;
}

// Moves a block of rows one place up or down by passing the one neighbouring row to its other
// side. The first row cannot go up nor the last one down: both return false.
bool FolderDocument::MoveRows(int id, int first, int count, int delta)
{
    if (!FileWritable(id) || count <= 0 || (delta != -1 && delta != 1) || first + delta < 0 ||
        first + count + delta > RowCount(id))
        return false;
    QuestionFile& file = *FFiles[static_cast<std::size_t>(id)];
    FileState after = file.State;
    // The rows that change places, and their lines in the new order; the lines between them
    // (blank ones) stay where they are.
    const int from = delta < 0 ? first - 1 : first;
    std::vector<int> lines;
    std::vector<TQuestionFileText::TLine> moved;
    // Takes count + 1 rows, the block and the neighbour it passes.
    for (int r = from; r <= from + count; ++r) {
        lines.push_back(LineOfRow(id, r));
        moved.push_back(after.Text.LineAt(lines.back()));
    }
    // Moving rows 2 and 3 up takes rows 1 to 3 holding A, B, C and turns them into B, C, A. Moving
    // them down takes rows 2 to 4 holding B, C, D and gives D, B, C.
    if (delta < 0)
        std::rotate(moved.begin(), moved.begin() + 1, moved.end());
    else
        std::rotate(moved.begin(), moved.end() - 1, moved.end());
    // The row marks need no change, because lines that are rows only trade places with each other.
    for (std::size_t k = 0; k < lines.size(); ++k)
        after.Text.PutLine(lines[k], moved[k]);
    if (!after.Text.StartsAsRead()) {
        if (RefuseEncoding(ShownName(id), 0, after.Text.Encoding() == TTextEncoding::Windows1250))
            return false;
        after.Text.ConvertToUtf8();
    }
    FStack.push(new FileCommand(*this, id, file.State, std::move(after), {first, count}, {first + delta, count},
                                Tr::tr("move of %n question(s)", nullptr, count)));
    return true;
}

// Called before a change to a whole file. A wrong id fails silently, a locked file tells the user
// why.
bool FolderDocument::FileWritable(int id)
{
    if (id < 0 || id >= FileCount())
        return false;
    if (IsEditable(id))
        return true;
    Question question;
    question.Type = Question::Kind::Information;
    question.Title = Tr::tr("Read only");
    question.Text = File(id).ReadOnly;
    Ask(FDialogParent, question);
    return false;
}

// Puts one line into the live text and tells the views. The row marks are left alone, so a row
// whose last text was deleted stays in the table.
void FolderDocument::ApplyLine(int id, int line, const TQuestionFileText::TLine& state, int row, int field)
{
    QuestionFile& file = *FFiles[static_cast<std::size_t>(id)];
    file.State.Text.PutLine(line, state);
    // Stays set after an undo as well; UnsavedFiles therefore compares the bytes too before it
    // lists the file.
    file.Touched = true;
    emit cellChanged(id, row, field);
    emit contentChanged(id);
    emit showRows(id, row, 1, field);
}

// Replaces the text and the row marks together. The rows are recounted before fileReset, so
// whoever reads them on that signal gets numbers that match the new text.
void FolderDocument::ApplyFileState(int id, const FileState& state, int firstRow, int rows)
{
    emit fileAboutToReset(id);
    QuestionFile& file = *FFiles[static_cast<std::size_t>(id)];
    file.State = state;
    file.Touched = true;
    Recount(file);
    emit fileReset(id);
    emit contentChanged(id);
    emit showRows(id, firstRow, rows, 0);
}

// ---- Changes of the catalogue ---------------------------------------------------------------

bool FolderDocument::CatalogueWritable()
{
    const QString why = CatalogueReadOnly();
    if (why.isEmpty())
        return true;
    Question question;
    question.Type = Question::Kind::Information;
    question.Title = Tr::tr("Read only");
    question.Text = why;
    Ask(FDialogParent, question);
    return false;
}

// Appends to value, so callers pass an empty one. A UTF-16 catalogue takes its values as UTF-8;
// for others the encoding is judged from the present text. A character it lacks only brings a
// warning, as the catalogue is not offered for conversion.
bool FolderDocument::EncodeCatalogueValue(const QString& text, QByteArray& value)
{
    const TTextEncoding encoding =
        FCatalogue.IsUtf16() ? TTextEncoding::Utf8 : EncodingOfText(TTextMark::None, FCatalogue.Text());
    char32_t unmapped = 0;
    if (AppendInEncoding(cleanValue(text), encoding, value, &unmapped))
        return true;
    RefuseEncoding(QString::fromLatin1(CatalogueFileName), unmapped, false);
    return false;
}

// A change that leaves the text as it is succeeds without an undo step. The test number goes along
// with the command, to be shown when it is applied.
bool FolderDocument::ChangeCatalogue(const TIniEditor& after, const QString& text, int test)
{
    if (after.Text() == FCatalogue.Text())
        return true;
    FStack.push(new CatalogueCommand(*this, FCatalogue, after, test, text));
    return true;
}

// The files are resolved between the two reset signals, so the views find the tests and their
// files in step. In contentChanged, -1 stands for the catalogue; a test of 0 leaves the choice of
// the shown test alone.
void FolderDocument::ApplyCatalogue(const TIniEditor& catalogue, int test)
{
    emit catalogueAboutToReset();
    FCatalogue = catalogue;
    ResolveTestFiles();
    emit catalogueReset();
    emit contentChanged(-1);
    if (test > 0)
        emit showTest(test);
}

bool FolderDocument::SetTestTitle(int n, const QString& title)
{
    QByteArray value;
    // The lock is checked first, so a read-only catalogue brings one dialog and not a second one
    // about the encoding.
    if (!CatalogueWritable() || !EncodeCatalogueValue(title, value))
        return false;
    TIniEditor after = FCatalogue;
    after.SetValue(TestSectionName(n), TitleKey, value);
    return ChangeCatalogue(after, Tr::tr("change of a test's title"), n);
}

bool FolderDocument::SetTestRating(int n, int rating)
{
    if (!CatalogueWritable())
        return false;
    TIniEditor after = FCatalogue;
    after.SetValue(TestSectionName(n), RatingKey, QByteArray::number(rating));
    return ChangeCatalogue(after, Tr::tr("change of a test's points"), n);
}

bool FolderDocument::SetSetting(const TCatalogueNumber& setting, int value)
{
    if (!CatalogueWritable())
        return false;
    TIniEditor after = FCatalogue;
    // A value outside the setting's range is brought to the nearer bound, not refused.
    after.SetValue(SettingsSection, setting.Key, QByteArray::number(std::clamp(value, setting.Low, setting.High)));
    return ChangeCatalogue(after, Tr::tr("change of the settings"), 0);
}

bool FolderDocument::SetTestFile(int n, const QString& fileName)
{
    QByteArray value;
    if (!CatalogueWritable() || !EncodeCatalogueValue(fileName, value))
        return false;
    // A name that names no file yet: the test's questions go into a new file of that name,
    // and the file it named stays as it is.
    const int old = FileOfTest(n);
    if (!value.isEmpty() && old >= 0 && !PathExists(FFinder.Find(value))) {
        const int copy = FileForName(value);
        QuestionFile& target = *FFiles[static_cast<std::size_t>(copy)];
        // Only a new, still empty file takes over the questions. An entry that already holds text
        // in the editor keeps it, and a name that leads back to the old file has nothing to copy.
        if (copy != old && target.Failure == TOpenFailure::Missing && target.State.Text.LineCount() == 0) {
            // This copy is no undo step of its own: undo only gives the test its old file name
            // back. The new file then belongs to no test, so UnsavedFiles passes it over.
            target.State = File(old).State;
            target.Touched = true;
            Recount(target);
        }
    }
    TIniEditor after = FCatalogue;
    after.SetValue(TestSectionName(n), FileKey, value);
    return ChangeCatalogue(after, Tr::tr("change of a test's file"), n);
}

namespace {

// A test keeps the title it shows when its number changes: one without a Title gets the one it
// showed ("Test 3"), which would otherwise follow the number.
void keepShownTitle(TIniEditor& catalogue, int n)
{
    if (!catalogue.Values().ValueExists(TestSectionName(n), TitleKey))
        catalogue.SetValue(TestSectionName(n), TitleKey, DefaultTestTitle(n));
}

} // namespace

// Adds a test with its own new file and returns its number, or 0 when it was refused. The
// catalogue is changed on a copy, so a refusal leaves everything as it was.
int FolderDocument::AddTestWithLines(const QString& title, const QByteArray& lines, const QString& commandText)
{
    QByteArray value;
    if (!CatalogueWritable() || !EncodeCatalogueValue(title, value))
        return 0;
    // A name is taken by a file on the disk, or by a file of the editor that holds questions or
    // that a test names.
    const auto taken = [this](const QByteArray& name) {
        const QByteArray path = FFinder.Find(name);
        if (PathExists(path))
            return true;
        for (std::size_t i = 0; i < FFiles.size(); ++i) {
            if (FFiles[i]->Path == path &&
                (FFiles[i]->State.Text.LineCount() > 0 || TestOfFile(static_cast<int>(i)) > 0))
                return true;
        }
        return false;
    };
    // Cuts off the four characters of ".txt", because freeName is given the stem and the ending
    // apart.
    const QByteArray stem = QuizConvert::FileNameForTitle(cleanValue(title)).chopped(4);
    const QByteArray fileName = QuizConvert::freeName(stem, ".txt", taken);
    TIniEditor after = FCatalogue;
    const TAddedTests added = AddCatalogueTests(after, {TTest{value, fileName, DefaultRating}});
    if (added.Outcome != TAddedTests::Result::Added) {
        Question question;
        question.Type = Question::Kind::Warning;
        question.Title = Tr::tr("New test");
        question.Text = added.Outcome == TAddedTests::Result::TooMany
                            ? Tr::tr("The catalogue holds %1 tests already, the most the trainer shows.").arg(MaxTests)
                            : Tr::tr("The catalogue has a section [%1] that the trainer does not read yet: it stands "
                                     "in the way of a new test. Rename or remove it in %2 first.")
                                  .arg(QString::fromLatin1(TestSectionName(added.InTheWay)),
                                       QString::fromLatin1(CatalogueFileName));
        Ask(FDialogParent, question);
        return 0;
    }
    // The file is filled before the catalogue names it. ChangeCatalogue resolves the names again
    // and finds this same entry, with its lines, instead of loading an empty one.
    QuestionFile& file = *FFiles[static_cast<std::size_t>(FileForName(fileName))];
    if (!lines.isEmpty()) {
        file.State.Text = TQuestionFileText(lines);
        file.State.RowLines.assign(static_cast<std::size_t>(file.State.Text.LineCount()), 1);
        file.Touched = true;
        Recount(file);
    }
    const int n = added.CountBefore + 1;
    ChangeCatalogue(after, commandText, n);
    return n;
}

// A blank title is replaced by a default one. The file starts without lines, and UnsavedFiles does
// not list it until it gets some text.
int FolderDocument::AddTest(const QString& title)
{
    return AddTestWithLines(title.trimmed().isEmpty() ? Tr::tr("New test") : title, QByteArray(), Tr::tr("new test"));
}

// Closes the gap by giving each later test the number before it. The question file itself is not
// touched.
bool FolderDocument::RemoveTest(int n)
{
    const int count = TestCount();
    if (n < 1 || n > count || !CatalogueWritable())
        return false;
    TIniEditor after = FCatalogue;
    after.RemoveSections(TestSectionName(n));
    // Goes upwards, so each new name is free when it is needed: after removing test 2 of 4, test 3
    // becomes 2 and then 4 becomes 3. The title is kept before the renaming, while the shown
    // number is still the old one.
    for (int j = n + 1; j <= count; ++j) {
        keepShownTitle(after, j);
        after.RenameSections(TestSectionName(j), TestSectionName(j - 1));
    }
    after.SetValue(SettingsSection, CountSetting.Key, QByteArray::number(count - 1));
    // Shows the test that moved into the gap, or the new last one: removing test 4 of 4 shows test
    // 3. Removing the only test gives 0, so none is asked for.
    return ChangeCatalogue(after, Tr::tr("removal of a test"), std::min(n, count - 1));
}

// Swaps test n with test n + delta by trading the names of their sections, then shows the moved
// test under its new number.
bool FolderDocument::MoveTest(int n, int delta)
{
    const int m = n + delta;
    if (n < 1 || n > TestCount() || m < 1 || m > TestCount() || !CatalogueWritable())
        return false;
    TIniEditor after = FCatalogue;
    keepShownTitle(after, n);
    keepShownTitle(after, m);
    // A passing name that is no test's section name. Renaming n straight to m would leave two
    // tests under one name, and the next step would rename both.
    const QByteArray moving = "\x01moving";
    after.RenameSections(TestSectionName(n), moving);
    after.RenameSections(TestSectionName(m), TestSectionName(n));
    after.RenameSections(moving, TestSectionName(m));
    return ChangeCatalogue(after, Tr::tr("move of a test"), m);
}

// ---- The files as they would be saved -------------------------------------------------------

std::vector<FolderDocument::Unsaved> FolderDocument::UnsavedFiles() const
{
    // Collects what saving would write: the catalogue first, under the id -1, then each changed
    // file that a test names.
    std::vector<Unsaved> unsaved;
    const auto below = [this](const QByteArray& path) {
        return path.startsWith(FFolder) ? path.sliced(FFolder.size()) : path;
    };
    if (CatalogueChanged())
        unsaved.push_back({below(FCataloguePath), FCataloguePath, FCatalogue.Content(), FCatalogueStamp, -1});
    // A file shared by several tests is listed once.
    std::vector<char> listed(FFiles.size());
    for (const int id : FTestFiles) {
        if (id < 0 || listed[static_cast<std::size_t>(id)])
            continue;
        listed[static_cast<std::size_t>(id)] = 1;
        const QuestionFile& file = File(id);
        // A file not touched since it was read or saved is as on the disk (a new one empty).
        if (!file.ReadOnly.isEmpty() || (!file.Touched && file.State.Text.LineCount() == 0) ||
            (!file.Touched && file.Stamp.Size >= 0))
            continue;
        QByteArray bytes = file.State.Text.Bytes();
        const bool missing = file.Stamp.Size < 0;
        // Touched files are compared by their bytes, so edits that were undone are not saved
        // again. A file not on the disk is listed only when it has something to hold.
        if (missing ? bytes.isEmpty() : bytes == file.Saved)
            continue;
        unsaved.push_back({below(file.Path), file.Path, std::move(bytes), file.Stamp, id});
    }
    return unsaved;
}

// Brings back kept texts, given by full path, as one undo step. Locked files and paths outside the
// folder are passed over without a dialog.
void FolderDocument::RestoreUnsaved(const std::vector<std::pair<QByteArray, QByteArray>>& files)
{
    // Each command made below joins this parent, which owns it; pushing the parent applies them in
    // order.
    auto* restore = new QUndoCommand(Tr::tr("restoring of unsaved changes"));
    for (const auto& [path, bytes] : files) {
        if (path == FCataloguePath) {
            if (CatalogueReadOnly().isEmpty())
                new CatalogueCommand(*this, FCatalogue, TIniEditor(bytes), 0, QString(), restore);
            continue;
        }
        if (!path.startsWith(FFolder))
            continue;
        // Loads the file even when no test names it at present, as a restored catalogue may name
        // it once the step is applied.
        const int id = FileForName(path.sliced(FFolder.size()));
        if (!IsEditable(id))
            continue;
        FileState after;
        after.Text = TQuestionFileText(bytes);
        for (int i = 0; i < after.Text.LineCount(); ++i)
            after.RowLines.push_back(isRow(after.Text.Line(i)));
        new FileCommand(*this, id, File(id).State, std::move(after), {0, 0}, {0, 0}, QString(), restore);
    }
    // Nothing could be restored: an empty step would only clutter the undo list, and as the stack
    // has not taken the parent over, it is deleted here.
    if (restore->childCount() == 0) {
        delete restore;
        return;
    }
    FStack.push(restore);
}

// Replaces the editor's state of a file by what is on the disk now, dropping its edits. If reading
// fails, the text and the saved bytes are empty and the stamp returns to its default, as for a
// file that is not there.
void FolderDocument::Reload(int id)
{
    emit fileAboutToReset(id);
    QuestionFile& file = *FFiles[static_cast<std::size_t>(id)];
    TQuestionFileRead read = ReadQuestionFileText(file.Path);
    file.Failure = read.Failure;
    file.Stamp = read.Failure == TOpenFailure::None ? read.Stamp : TFileStamp();
    file.State.Text = read.Failure == TOpenFailure::None ? std::move(read.Text) : TQuestionFileText();
    file.Saved = read.Failure == TOpenFailure::None ? file.State.Text.Bytes() : QByteArray();
    file.Touched = false;
    // The marks are judged anew from the text, so rows without any text, which the editor had kept
    // in view, disappear.
    file.State.RowLines.clear();
    for (int i = 0; i < file.State.Text.LineCount(); ++i)
        file.State.RowLines.push_back(isRow(file.State.Text.Line(i)));
    Recount(file);
    emit fileReset(id);
    emit contentChanged(id);
    emit fileSaved(id);
}

} // namespace QuizEditor
