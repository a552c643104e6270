// SPDX-License-Identifier: MIT
// The floor of a conversion, as a whole process: what any converter of a bank into a new
// program folder must do, and nothing more. It reads the bank whole, then writes into a new
// folder the bytes quiz-convert wrote for that bank (the files of a folder it made before, read
// first), each file the way the converter's writer (TTextWriter) writes a new file: a nameless
// file in the folder, its mode set from the umask, one write, fsync, linked in under a
// temporary name and renamed into place. Test.ini goes last, as in the converter.
//
// It starts a QCoreApplication, as quiz-convert does: the floor is that of a Qt program, so
// loading Qt Core and setting up its application object weigh on both sides alike (the
// benchmark's notes in bench/RESULTS.md say what that costs).
//
// Usage: quiz-convert-floor BANK EXPECTED_FOLDER NEW_FOLDER

#include <QCoreApplication>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool fail(const std::string& what)
{
    std::fprintf(stderr, "quiz-convert-floor: %s: %s\n", what.c_str(), std::strerror(errno));
    return false;
}

bool readWhole(const std::string& path, std::string& bytes)
{
    const int handle = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info { };
    if (handle < 0 || ::fstat(handle, &info) != 0)
        return fail(path);
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(handle, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    ::close(handle);
    bytes.resize(got);
    return true;
}

// A new file as the converter's writer makes one where the file system has nameless files.
bool writeNewFile(const std::string& folder, const std::string& name, const std::string& bytes, mode_t mode)
{
    const int handle = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (handle < 0 || ::fchmod(handle, mode) != 0)
        return fail(folder + name);
    for (std::size_t put = 0; put < bytes.size();) {
        const ssize_t n = ::write(handle, bytes.data() + put, bytes.size() - put);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail(folder + name);
        put += static_cast<std::size_t>(n);
    }
    const std::string self = "/proc/self/fd/" + std::to_string(handle);
    const std::string temporary = folder + '.' + name + ".floor0";
    if (::fsync(handle) != 0 || ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) != 0 ||
        ::rename(temporary.c_str(), (folder + name).c_str()) != 0 || ::close(handle) != 0)
        return fail(folder + name);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: quiz-convert-floor BANK EXPECTED_FOLDER NEW_FOLDER\n");
        return 2;
    }
    std::string bank;
    if (!readWhole(argv[1], bank))
        return 1;

    const std::string expected = std::string(argv[2]) + '/';
    std::vector<std::string> names;
    DIR* dir = ::opendir(expected.c_str());
    if (!dir) {
        fail(expected);
        return 1;
    }
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] != '.')
            names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return (a == "Test.ini") != (b == "Test.ini") ? b == "Test.ini" : a < b;
    });
    std::vector<std::string> contents(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!readWhole(expected + names[i], contents[i]))
            return 1;
    }

    const std::string folder = std::string(argv[3]) + '/';
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::mkdir(argv[3], 0777) != 0) {
        fail(argv[3]);
        return 1;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!writeNewFile(folder, names[i], contents[i], 0666 & ~mask))
            return 1;
    }
    return 0;
}
