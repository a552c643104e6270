// SPDX-License-Identifier: MIT
#include "TrainerLaunch.h"

#include "EditorDialogs.h"
#include "EditorTexts.h"
#include "EditorTrace.h"

#include "ProgramFolders.h"
#include "TextCodec.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace QuizEditor {

namespace {

// Starts a folder's own trainer program, first copying one in with the user's consent when the
// folder has none. RunInTrainer tests for the copy with isProgram, asks and calls
// MakeProgramFolder where needed, then hands the path to StartDetached. That forks twice, so that
// the program is not tied to the editor, and reads a pipe to learn whether the start failed. A
// failure comes up as an errno value, which RunInTrainer turns into a message.
bool isProgram(const QByteArray& path)
{
    struct stat info { };
    return ::stat(path.constData(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.constData(), X_OK) == 0;
}

} // namespace

bool StartDetached(const QByteArray& program, const QByteArray& folder, int& error)
{
    // A child that starts the program in a session of its own and ends at once, so the program
    // is nobody's child here; the program's exec failing comes back through the pipe, which its
    // exec closes.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        error = errno;
        return false;
    }
    char* const argv[] = {const_cast<char*>(program.constData()), nullptr};
    const pid_t child = ::fork();
    if (child < 0) {
        error = errno;
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (child == 0) {
        ::setsid();
        if (::fork() == 0) {
            if (::chdir(folder.constData()) == 0)
                ::execv(program.constData(), argv); // returns only when it fails
            // Copied at once, because the write below may change errno; a failed chdir lands here
            // too.
            const int failure = errno;
            [[maybe_unused]] const ssize_t written = ::write(report[1], &failure, sizeof failure);
            ::_exit(127);
        }
        ::_exit(0);
    }
    ::close(report[1]);
    int status = 0;
    // Reaps the first child, which ends right after its own fork, so that no zombie stays behind;
    // an interrupting signal only repeats the wait.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    int failure = 0;
    // The parent's own write end has to be closed by now: while it is open, the read below cannot
    // see the end of the pipe.
    ssize_t got;
    do
        got = ::read(report[0], &failure, sizeof failure);
    while (got < 0 && errno == EINTR);
    ::close(report[0]);
    // A whole int arrives only when chdir or execv failed; a successful exec closes the pipe and
    // read gives 0.
    if (got == sizeof failure) {
        error = failure;
        return false;
    }
    return true;
}

LaunchResult RunInTrainer(const QByteArray& folder, const QByteArray& trainer, QWidget* parent, QString& error)
{
    // The folder ends in a slash, so "/srv/quiz/" gives "/srv/quiz/Test".
    const QByteArray own = folder + "Test";
    if (!isProgram(own)) {
        Question question;
        question.Type = Question::Kind::Question;
        question.Title = Tr::tr("Run in the trainer");
        question.Text = Tr::tr("The folder %1 has no trainer of its own. The trainer reads its tests beside its "
                               "program, so a copy of it must stand in the folder. Copy the trainer into the "
                               "folder?")
                            .arg(ToDisplay(folder));
        question.Choices = {Choice::CopyTrainer, Choice::Cancel};
        if (Ask(parent, question) != Choice::CopyTrainer)
            return LaunchResult::Cancelled;
        if (!MakeProgramFolder(folder, trainer, error))
            return LaunchResult::Failed;
    }
    int failure = 0;
    if (!StartDetached(own, folder, failure)) {
        error = Tr::tr("the trainer %1 could not be started (%2)")
                    .arg(ToDisplay(own), QString::fromLocal8Bit(std::strerror(failure)));
        return LaunchResult::Failed;
    }
    EditorTrace::Line(QStringLiteral("started ") + ToDisplay(own));
    return LaunchResult::Started;
}

} // namespace QuizEditor
