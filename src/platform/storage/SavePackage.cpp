#include "platform/storage/SavePackage.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/storage/DurableFile.h"

#include <sodium.h>

#include <array>
#include <string_view>
#include <system_error>

namespace moo {
namespace fs = std::filesystem;
namespace {

// Sealed layout: magic, nonce, ciphertext with its tag. The magic is also the additional data, so a file
// of another format or version fails to open instead of being misread.
constexpr std::string_view Magic = "MOOSAVE1";
constexpr std::size_t KeyBytes = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;
constexpr std::size_t NonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t TagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;
constexpr const char* KeyFileName = "save.key";

const unsigned char* Raw(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }
unsigned char* Raw(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }

class Key {
public:
    Key() = default;
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    ~Key() { sodium_memzero(bytes.data(), bytes.size()); }
    std::array<unsigned char, KeyBytes> bytes{};
};

bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The key file must stay private to the user; a wider mode (a copied folder, a lax umask) is narrowed.
void KeepPrivate(const fs::path& file) {
    std::error_code ec;
    const fs::perms perms = fs::status(file, ec).permissions();
    if (ec) return;
    if ((perms & (fs::perms::group_all | fs::perms::others_all)) == fs::perms::none) return;
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
    Log::Warning("save key {} was readable by others; it is now readable by its user only", file.string());
}

bool LoadKey(Key& key, std::string& error) {
    if (!SodiumReady()) {
        error = "the encryption library cannot start";
        return false;
    }
    const fs::path file = SavePackage::KeyFile();
    std::error_code ec;
    if (fs::exists(file, ec)) {
        KeepPrivate(file);
        std::string text;
        if (!DurableFile::Read(file, text, error)) return false;
        if (text.size() == KeyBytes) {
            std::copy(text.begin(), text.end(), key.bytes.begin());
            sodium_memzero(text.data(), text.size());
            return true;
        }
        // Nothing sealed under a damaged key can be opened again; a fresh key at least lets new saves work.
        const fs::path aside = file.string() + ".damaged";
        fs::rename(file, aside, ec);
        Log::Warning("save key {} is damaged ({} bytes); moved aside to {} and a new key is made", file.string(),
                     text.size(), aside.string());
    }
    randombytes_buf(key.bytes.data(), key.bytes.size());
    const std::string_view raw(reinterpret_cast<const char*>(key.bytes.data()), key.bytes.size());
    if (!DurableFile::Write(file, raw, error)) {
        error = "the save key cannot be created: " + error;
        return false;
    }
    return true;
}

std::string Seal(std::string_view plain, const Key& key) {
    std::string sealed(Magic.size() + NonceBytes + plain.size() + TagBytes, '\0');
    std::copy(Magic.begin(), Magic.end(), sealed.begin());
    unsigned char* nonce = Raw(sealed) + Magic.size();
    randombytes_buf(nonce, NonceBytes);
    unsigned long long written = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(nonce + NonceBytes, &written, Raw(plain), plain.size(), Raw(Magic),
                                               Magic.size(), nullptr, nonce, key.bytes.data());
    sealed.resize(Magic.size() + NonceBytes + written);
    return sealed;
}

bool Open(std::string_view sealed, const Key& key, std::string& plain, std::string& error) {
    if (sealed.size() < Magic.size() + NonceBytes + TagBytes || sealed.substr(0, Magic.size()) != Magic) {
        error = "it is not a sealed save (truncated or of another format)";
        return false;
    }
    const unsigned char* nonce = Raw(sealed) + Magic.size();
    const std::size_t cipherSize = sealed.size() - Magic.size() - NonceBytes;
    plain.assign(cipherSize - TagBytes, '\0');
    unsigned long long read = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(Raw(plain), &read, nullptr, nonce + NonceBytes, cipherSize,
                                                   Raw(Magic), Magic.size(), nonce, key.bytes.data()) != 0) {
        error = "it cannot be decrypted (damaged, or sealed with another install's key)";
        return false;
    }
    plain.resize(read);
    return true;
}

enum class EFileState { Missing, Good, Damaged };

struct FileRead {
    EFileState state = EFileState::Missing;
    std::string reason;
};

// Reads one file through the whole chain: bytes, unsealing, JSON, record fields.
FileRead ReadDocument(const fs::path& file, bool encrypted, const Key* key, const std::string& keyError,
                      const std::function<bool(const nlohmann::json&, std::string&)>& decode) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return {EFileState::Missing, "it does not exist"};
    std::string bytes;
    std::string error;
    if (!DurableFile::Read(file, bytes, error)) return {EFileState::Damaged, error};
    std::string text;
    if (encrypted) {
        if (key == nullptr) return {EFileState::Damaged, keyError};
        if (!Open(bytes, *key, text, error)) return {EFileState::Damaged, error};
    } else {
        text = std::move(bytes);
    }
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return {EFileState::Damaged, "it is not valid JSON"};
    if (!decode(doc, error)) return {EFileState::Damaged, error};
    return {EFileState::Good, {}};
}

}  // namespace

fs::path SavePackage::BackupPath(const fs::path& path) { return path.string() + ".bak"; }

fs::path SavePackage::KeyFile() { return Paths::DataFolder() / KeyFileName; }

ESaveOutcome SavePackage::LoadDocument(const fs::path& path, bool encrypted, const Decoder& decode,
                                       std::string& message) {
    Key key;
    std::string keyError;
    const bool haveKey = encrypted && LoadKey(key, keyError);
    const Key* usable = haveKey ? &key : nullptr;

    const FileRead current = ReadDocument(path, encrypted, usable, keyError, decode);
    if (current.state == EFileState::Good) return ESaveOutcome::Success;

    const fs::path backup = BackupPath(path);
    const FileRead kept = ReadDocument(backup, encrypted, usable, keyError, decode);
    if (kept.state == EFileState::Good) {
        // A crash between the two renames of a save leaves only the kept version; that is no damage.
        if (current.state == EFileState::Damaged) {
            Log::Warning("save file {} cannot be read ({}); its previous version {} is used", path.string(),
                         current.reason, backup.string());
        }
        return ESaveOutcome::Success;
    }
    if (current.state == EFileState::Missing && kept.state == EFileState::Missing) return ESaveOutcome::NoData;

    message = "save file " + path.string() + " cannot be read: " + current.reason + "; its previous version " +
              backup.string() + " cannot be read either: " + kept.reason;
    return ESaveOutcome::Error;
}

ESaveOutcome SavePackage::SaveDocument(const nlohmann::json& doc, const fs::path& path, bool encrypted,
                                       std::string& message) {
    Key key;
    std::string error;
    if (encrypted && !LoadKey(key, error)) {
        message = "save file " + path.string() + " cannot be written: " + error;
        return ESaveOutcome::Error;
    }
    const std::string text = doc.dump(2) + "\n";
    const std::string bytes = encrypted ? Seal(text, key) : text;

    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    const fs::path temporary = path.string() + ".tmp";
    if (!DurableFile::Write(temporary, bytes, error)) {
        message = "save file " + path.string() + " cannot be written: " + error;
        return ESaveOutcome::Error;
    }

    // Only a file that reads back becomes the kept version; a damaged one must not push out the last good copy.
    const auto anyRecord = [](const nlohmann::json&, std::string&) { return true; };
    if (ReadDocument(path, encrypted, encrypted ? &key : nullptr, {}, anyRecord).state == EFileState::Good) {
        fs::rename(path, BackupPath(path), ec);
        if (ec) Log::Warning("previous version of {} cannot be kept: {}", path.string(), ec.message());
    }
    fs::rename(temporary, path, ec);
    if (ec) {
        message = "save file " + path.string() + " cannot be replaced: " + ec.message();
        fs::remove(temporary, ec);
        return ESaveOutcome::Error;
    }
    DurableFile::SyncFolder(path.has_parent_path() ? path.parent_path() : fs::path("."));
    return ESaveOutcome::Success;
}

}  // namespace moo
