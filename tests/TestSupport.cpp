#include "TestSupport.h"

#include "platform/Application.h"
#include "platform/Paths.h"
#include "platform/TextFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <cstdio>
#include <stdexcept>

ProgramFolder::ProgramFolder()
{
    if (!FDir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    SetProgramDirectory(FDir.path());
}

ProgramFolder::~ProgramFolder()
{
    SetProgramDirectory(QString());
    TextFileFaults::Reset();
}

QString ProgramFolder::Path() const
{
    return FDir.path() + QLatin1Char('/');
}

void ProgramFolder::Write(const QString& name, const QByteArray& bytes) const
{
    QFile file(Path() + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write a test file");
}

QByteArray ProgramFolder::Read(const QString& name) const
{
    QFile file(Path() + name);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

bool ProgramFolder::Exists(const QString& name) const
{
    return QFileInfo::exists(Path() + name);
}

DialogRecorder::DialogRecorder()
{
    SetDialogHook([this](const TDialog& d) { FDialogs.push_back(d); });
}

DialogRecorder::~DialogRecorder()
{
    SetDialogHook({});
}

std::vector<QString> DialogRecorder::Texts() const
{
    std::vector<QString> texts;
    for (const TDialog& d : FDialogs)
        texts.push_back(d.Text);
    return texts;
}

QByteArray MakeCatalogue(const std::vector<CatalogueEntry>& tests, int timeout, int limit)
{
    QByteArray ini = "[Tests]\r\nTimeout=" + QByteArray::number(timeout) + "\r\nCount=" +
                     QByteArray::number(static_cast<int>(tests.size())) + "\r\nLimit=" + QByteArray::number(limit) +
                     "\r\n";
    int n = 0;
    for (const CatalogueEntry& t : tests) {
        ++n;
        ini += "[Test" + QByteArray::number(n) + "]\r\nTitle=" + t.Title + "\r\nFile=" + t.File +
               "\r\nRating=" + QByteArray::number(t.Rating) + "\r\n";
    }
    return ini;
}

QByteArray MakeQuestions(const std::vector<QByteArray>& lines)
{
    QByteArray text;
    for (const QByteArray& line : lines)
        text += line + "\r\n";
    return text;
}

std::string Printable(const QByteArray& bytes)
{
    std::string out;
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || u >= 127) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", u);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

namespace {

TButton* visibleAnswerButton(TFormMain& f, bool right)
{
    for (int r = 1; r <= MaxAnswers; ++r) {
        TButton* b = TFormMainTest::Button(f, r);
        if (b->Visible() && (right ? b->Tag == 1 : b->Tag >= 2))
            return b;
    }
    return nullptr;
}

} // namespace

TButton* RightButton(TFormMain& f)
{
    return visibleAnswerButton(f, true);
}

TButton* WrongButton(TFormMain& f)
{
    return visibleAnswerButton(f, false);
}

void Click(TButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

void Trigger(TMenuItem* item)
{
    item->trigger();
}

bool FireTimer(TFormMain& f)
{
    if (!f.Timer->Enabled())
        return false;
    Application::Dispatch(f.Timer->OnTimer, f.Timer);
    return true;
}
