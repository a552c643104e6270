// SPDX-License-Identifier: MIT
#include "TestSupport.h"

#include <QProcess>
#include <cctype>
#include <cstdio>

std::string Printable(const QByteArray& bytes)
{
    std::string out;
    for (const char c : bytes) {
        // As an unsigned value a byte above 127 prints as two hex digits; a negative char would be
        // widened to eight.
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

std::string Str(const QString& text)
{
    return text.toStdString();
}

void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

void PrintTo(const QColor& color, std::ostream* os)
{
    *os << "rgb(" << color.red() << ", " << color.green() << ", " << color.blue() << ")";
}

void PrintTo(Page page, std::ostream* os)
{
    *os << PageName(page);
}

// For example, "a bank: no file" becomes "ABank_NoFile": the colon adds the underscore, and the
// space after it just starts a new word. Descriptions that differ in signs or accents alone can
// give the same name, which GoogleTest does not accept within one table.
std::string CaseName(std::string_view description)
{
    // Decomposed, an accented letter is its base letter and a mark that is dropped below.
    const QString text = QString::fromUtf8(description.data(), static_cast<qsizetype>(description.size()))
                             .normalized(QString::NormalizationForm_KD);
    std::string name;
    bool wordStart = true;
    for (const QChar ch : text) {
        if (ch.isMark())
            continue;
        const char c = ch.toLatin1();
        if (ch.unicode() < 128 && std::isalnum(static_cast<unsigned char>(c))) {
            name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            wordStart = false;
        } else if (ch.isSpace()) {
            wordStart = true;
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
            wordStart = true;
        }
    }
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    return name.empty() ? std::string("Unnamed") : name;
}

TFormMain& WindowTest::Open()
{
    // On a second call the new window is built before the old one is destroyed.
    Form = std::make_unique<TFormMain>();
    Form->show();
    return *Form;
}

ToolOutput RunTool(const QString& program, const QStringList& arguments, const QString& locale)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), locale);
    // LANGUAGE would take precedence over LC_ALL when translations are chosen.
    env.remove(QStringLiteral("LANGUAGE"));
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    // This is also false when the program could not be started. Either way the result is the
    // default one, with Status -1 and no output, even if some had been written.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    // After a crash the exit code means nothing, so the status is -1, but the output is kept.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}
