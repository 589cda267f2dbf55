// Atomic file saving: the new content goes to a temporary file in the target's folder, is flushed
// to the disk and then renamed over the target, so a reader sees either the old or the new file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "persist/stream.h"

namespace zor {

/// Raised when a file cannot be created or written ("Cannot create file \"%s\". %s").
class EFCreateError : public EStreamError {
public:
  using EStreamError::EStreamError;
};

/// Where an atomic save writes its bytes. The real one writes a new POSIX file; tests put in one
/// that fails part-way to check that a failed save leaves the old file alone.
class TFileWriter {
public:
  virtual ~TFileWriter() = default;
  /// Creates path, which must not exist yet.
  virtual void Open(const std::string& path) = 0;
  virtual void Write(const void* data, std::size_t count) = 0;
  /// Pushes everything written to the disk.
  virtual void Flush() = 0;
  /// Closes the file; safe to call again or after a failure.
  virtual void Close() = 0;
};

/// The writer over a POSIX file descriptor (open with O_EXCL, write, fsync, close).
class TPosixFileWriter : public TFileWriter {
public:
  TPosixFileWriter() = default;
  ~TPosixFileWriter() override;
  TPosixFileWriter(const TPosixFileWriter&) = delete;
  TPosixFileWriter& operator=(const TPosixFileWriter&) = delete;
  void Open(const std::string& path) override;
  void Write(const void* data, std::size_t count) override;
  void Flush() override;
  void Close() override;

private:
  int fd_ = -1;
  std::string path_;
};

/// Makes the atomic saves of the current thread write through writers that make() returns
/// instead of POSIX files, until it goes (then the previous choice is back). It is how tests
/// make every save of the program fail part-way; nothing else sets it.
class TFileWriterOverride {
public:
  using Factory = std::function<std::unique_ptr<TFileWriter>()>;
  explicit TFileWriterOverride(Factory make);
  ~TFileWriterOverride();
  TFileWriterOverride(const TFileWriterOverride&) = delete;
  TFileWriterOverride& operator=(const TFileWriterOverride&) = delete;

private:
  Factory FPrevious;
};

/// Replaces fileName with bytes atomically. On any failure the temporary file is removed, the
/// old file (if any) stays byte for byte as it was, and the error is raised naming fileName.
void atomicWriteFile(const std::string& fileName, std::span<const std::uint8_t> bytes);
/// The same through writer (for tests that inject failures).
void atomicWriteFile(const std::string& fileName, std::span<const std::uint8_t> bytes,
                     TFileWriter& writer);

}  // namespace zor
