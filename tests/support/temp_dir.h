#pragma once

#include "core/bytes/bytes.h"

namespace trov::test {

/// A fresh folder that goes away, with all in it, when the test is over.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    /// Without a separator at its end.
    const std::string& path() const { return path_; }
    std::string path(std::string_view name) const;

    /// Writes a file, making its folders, and returns its path.
    std::string write(std::string_view name, ByteSpan bytes) const;
    std::string write(std::string_view name, std::string_view text) const;

    /// Both throw when the file is missing.
    Bytes read(std::string_view name) const;
    std::string read_text(std::string_view name) const;

private:
    std::string path_;
};

}  // namespace trov::test
