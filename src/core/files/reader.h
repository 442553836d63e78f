#pragma once

#include <mutex>

#include "core/files/host_files.h"

namespace trov {

/// A random-access source of bytes, such as a disc image. Any thread may read.
class Reader {
public:
    virtual ~Reader() = default;

    virtual std::uint64_t size() const = 0;

    /// The name to use in messages.
    virtual const std::string& path() const = 0;

    /// Fills `buffer` with the `count` bytes at `offset`, or throws FormatError.
    virtual void read_at(std::uint64_t offset, void* buffer, std::size_t count) = 0;

    Bytes read_at(std::uint64_t offset, std::size_t count);

protected:
    /// Throws "read past end of <path>" unless the range lies within `size()`.
    void check_range(std::uint64_t offset, std::size_t count) const;
};

/// A host file opened for reading.
class File final : public Reader {
public:
    /// Null when the file cannot be opened.
    static std::unique_ptr<File> open(const std::string& path);

    /// Takes the stream over.
    File(SDL_IOStream* stream, std::string path, std::uint64_t size);

    std::uint64_t size() const override { return size_; }
    const std::string& path() const override { return path_; }
    void read_at(std::uint64_t offset, void* buffer, std::size_t count) override;
    using Reader::read_at;

private:
    HostStream stream_;
    std::string path_;
    std::uint64_t size_;
    std::mutex mutex_;  ///< Makes a seek and its read one step.
};

}  // namespace trov
