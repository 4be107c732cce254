#pragma once
// The per-install key that seals the save records, and the sealing itself: authenticated encryption
// (XChaCha20-Poly1305) whose additional data is the format, the key's mark and the record's name, so that
// a damaged file, a file of another format and a record copied over one of another kind all fail to open.
// The mark (a hash of the key) tells a file sealed with another key from a damaged one.
//
// A key is made only where no sealed save is found: a key that is missing while saves sealed with it are
// there, or that cannot be read, is never replaced; saving stops for the session instead (SaveStatus), and
// putting the key back brings every save back at the next start.

#include "platform/storage/KeptFile.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace moo {

class SaveKey {
public:
    static constexpr std::size_t Bytes = 32;

    SaveKey(const SaveKey&) = delete;
    SaveKey& operator=(const SaveKey&) = delete;
    ~SaveKey();

    /// The key in keyFile (save.key in the data folder), made when there is none and no sealed save beside it.
    /// None with the reason in error when it cannot be had; saving is then stopped where writing is unsafe.
    static std::unique_ptr<SaveKey> Load(const std::filesystem::path& keyFile, std::string& error);

    /// The sealed form of plain as the record name (its file name: "wtt.json").
    std::string Seal(std::string_view plain, std::string_view name) const;
    /// Good with the text in plain; Damaged, or Foreign when sealed with another key, the reason in error.
    /// legacy tells that the file is of the first format (no name inside), to be written anew.
    KeptFile::EState Open(std::string_view sealed, std::string_view name, std::string& plain, std::string& error,
                          bool& legacy) const;

    /// Whether bytes begin as a sealed save of any format.
    static bool IsSealed(std::string_view bytes);

private:
    SaveKey() = default;
    void Mark();

    std::array<unsigned char, Bytes> bytes{};
    std::array<unsigned char, 8> mark{};
};

}  // namespace moo
