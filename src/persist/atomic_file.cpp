#include "persist/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

namespace zor {

namespace fs = std::filesystem;

namespace {
[[noreturn]] void createError(const std::string& fileName, const std::string& why) {
  throw EFCreateError("Cannot create file \"" + fileName + "\". " + why);
}

// A short hidden name beside the target: a name built from the target's own would push a legal
// long file name past the system's limit.
std::string temporaryNameFor(const fs::path& target) {
  std::random_device rd;
  const unsigned long long tag = (static_cast<unsigned long long>(rd()) << 32) ^ rd() ^
                                 static_cast<unsigned long long>(::getpid());
  char name[40];
  std::snprintf(name, sizeof name, ".zor-%016llx.tmp", tag);
  fs::path tmp = target;
  tmp.replace_filename(name);
  return tmp.string();
}

/// Makes the rename itself durable; a folder that cannot be synced is not an error.
void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}
}  // namespace

TPosixFileWriter::~TPosixFileWriter() {
  if (fd_ >= 0) ::close(fd_);
}

void TPosixFileWriter::Open(const std::string& path) {
  Close();
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd_ < 0) createError(path, std::strerror(errno));
  path_ = path;
}

void TPosixFileWriter::Write(const void* data, std::size_t count) {
  const auto* p = static_cast<const char*>(data);
  while (count > 0) {
    const ssize_t n = ::write(fd_, p, count);
    if (n < 0) {
      if (errno == EINTR) continue;
      createError(path_, std::strerror(errno));
    }
    p += n;
    count -= static_cast<std::size_t>(n);
  }
}

void TPosixFileWriter::Flush() {
  if (::fsync(fd_) != 0) createError(path_, std::strerror(errno));
}

void TPosixFileWriter::Close() {
  if (fd_ < 0) return;
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) createError(path_, std::strerror(errno));
}

namespace {
/// The writer maker of this thread's saves; empty means POSIX files.
thread_local TFileWriterOverride::Factory tlWriterFactory;
}  // namespace

TFileWriterOverride::TFileWriterOverride(Factory make) : FPrevious(std::move(tlWriterFactory)) {
  tlWriterFactory = std::move(make);
}

TFileWriterOverride::~TFileWriterOverride() { tlWriterFactory = std::move(FPrevious); }

void atomicWriteFile(const std::string& fileName, std::span<const std::uint8_t> bytes) {
  if (tlWriterFactory) {
    const std::unique_ptr<TFileWriter> writer = tlWriterFactory();
    atomicWriteFile(fileName, bytes, *writer);
    return;
  }
  TPosixFileWriter writer;
  atomicWriteFile(fileName, bytes, writer);
}

void atomicWriteFile(const std::string& fileName, std::span<const std::uint8_t> bytes,
                     TFileWriter& writer) {
  const fs::path target(fileName);
  std::error_code ec;
  if (fs::is_directory(target, ec)) createError(fileName, "Is a directory");
  const std::string tmp = temporaryNameFor(target);
  bool created = false;
  try {
    writer.Open(tmp);
    created = true;
    writer.Write(bytes.data(), bytes.size());
    writer.Flush();
    writer.Close();
    // The new file keeps the permissions of the one it replaces.
    const auto st = fs::status(target, ec);
    if (!ec && fs::exists(st)) fs::permissions(tmp, st.permissions(), ec);
    if (::rename(tmp.c_str(), fileName.c_str()) != 0) createError(fileName, std::strerror(errno));
  } catch (const std::exception& e) {
    try {
      writer.Close();
    } catch (const std::exception&) {
      // the first failure is the one to report
    }
    if (created) ::unlink(tmp.c_str());
    // The user chose fileName; the hidden temporary file is no name of theirs.
    std::string msg = e.what();
    for (std::size_t at; (at = msg.find(tmp)) != std::string::npos;) msg.replace(at, tmp.size(), fileName);
    if (dynamic_cast<const EFCreateError*>(&e) && msg.find(fileName) != std::string::npos)
      throw EFCreateError(msg);
    createError(fileName, msg);
  }
  syncFolder(target.parent_path());
}

}  // namespace zor
