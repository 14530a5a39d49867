// The file system under the output files (Linux): where an output name
// leads once its links are followed, the temporary file beside the file it
// replaces, the rename that replaces it, the descriptors, and the signals
// that must not leave a temporary behind.
//
// Temporaries are kept in a list of fixed size from their creation until
// they are renamed or removed; every signal that would end the process
// removes the files of the list first (see platformFilesStartUp). Nothing
// else is ever removed: a new name is not taken before its temporary is
// renamed to it, so no name is held by an empty file that another writer
// could have replaced in the meantime.
#pragma once

#include <cstddef>
#include <string>

// What an output name leads to.
struct PlatformOutputTarget {
  enum class Kind {
    New,         // nothing yet: a file of that name is to be created
    Regular,     // an existing ordinary file
    Special,     // a device, a pipe or a socket
    Descriptor,  // an open descriptor of this process (/dev/stdout, /dev/fd/N, ...)
  };
  Kind kind = Kind::New;  // what the name leads to
  // The name of the file itself: every symbolic link followed, its directory
  // made absolute.
  std::string path;
  // Descriptor: the descriptor the name stands for.
  int descriptor = -1;
  // Regular and Special: the file's identity.
  unsigned long long device = 0, inode = 0;
};

// Follows `name` through every symbolic link (a link to a missing name leads
// to that name, to be created). False, with the system's words in `why`,
// when the name leads to a directory, into a loop of links, or into a
// directory that does not exist.
bool platformResolveOutput(const std::string& name, PlatformOutputTarget& target,
                           std::string& why);
// The identity of the file at `path` (links followed); false when there is
// none.
bool platformFileIdentity(const std::string& path, unsigned long long& device,
                          unsigned long long& inode);
// True when the standard output or the standard error of the process is the
// file with this identity.
bool platformIsConsoleFile(unsigned long long device, unsigned long long inode);
// True when the user may write the file at `path`; false, with the system's
// words in `why`, when not.
bool platformMayWrite(const std::string& path, std::string& why);
// True when the file at `path` can be opened for reading and is not a
// directory; false, with the system's words in `why`, when not.
bool platformMayRead(const std::string& path, std::string& why);
// Why the read of the process's standard input that has just failed could
// not be done, in the system's words ("Is a directory", ...); "" when the
// input merely ended. Asked right after that read, before any other call
// to the system.
std::string platformStandardInputError();
// The directory part of a path ("." when it has none).
std::string platformDirectoryOf(const std::string& path);

// The name of the temporary for a file named `base` in `dir`: ".BASE.mecsel-"
// and six characters for mkstemp, BASE cut (at a character boundary) so
// that the whole name has at most `nameMax` bytes.
std::string platformTemporaryTemplate(const std::string& dir, const std::string& base,
                                      size_t nameMax);
// Creates the temporary that is to become the file at `target`, beside it:
// when `exists`, with the permissions and, where allowed, the owner of the
// file there; otherwise with the permissions a new file gets (0666 less the
// umask). Returns the descriptor open for writing and the temporary's name
// in `tmp`; -1, with the system's words in `why`, when none can be made.
int platformMakeTemporary(const std::string& target, bool exists, std::string& tmp,
                          std::string& why);
// Renames `tmp` over `target`; `tmp` leaves the list of files to remove.
bool platformReplace(const std::string& tmp, const std::string& target);
// Removes a temporary and takes it off the list.
void platformRemove(const std::string& tmp);

// Opens a device or a pipe for writing, without truncating it.
int platformOpenSpecial(const std::string& path, std::string& why);
// A descriptor of its own on the process's descriptor `fd`, for writing
// (it shares the position of `fd`, so that both write one after the other).
int platformDuplicate(int fd, std::string& why);
// Opens `path` for appending, created when missing.
int platformOpenAppend(const std::string& path, std::string& why);
// Writes all of [p, p+n) to `fd`. `budget`, when not negative, is the number
// of bytes still allowed: past it the write fails as on a full disk (a test
// hook); it is lowered by what was written. False when the system refused
// part of it.
bool platformWriteAll(int fd, const char* p, size_t n, long long& budget);
// Closes `fd`; false when the system reports a failure.
bool platformClose(int fd);

// Set-up for the whole run: a file-size limit makes a write fail (SIGXFSZ
// ignored) instead of ending the process, and so does a pipe or FIFO whose
// reader has gone (SIGPIPE ignored: the write fails with EPIPE). Every other
// signal whose default action ends the process (SIGHUP, SIGINT, SIGQUIT,
// SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGPOLL, SIGXCPU,
// the real-time signals, and the faults SIGABRT, SIGSEGV, SIGBUS, ...)
// removes the listed temporaries and then ends the process as the signal
// would have, unless it was ignored, or taken by a handler of the runtime
// (a sanitizer's), when the program started. SIGKILL and SIGSTOP cannot be
// caught.
void platformFilesStartUp();
