#include "platform/storage/SavePackage.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/storage/DurableFile.h"
#include "platform/storage/KeptFile.h"
#include "platform/storage/SaveThread.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sodium.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <mutex>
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

// Makes a fresh key, written whole through a temporary file and a rename so that a crash leaves either no
// key or a complete one.
bool MakeKey(const fs::path& file, Key& key, std::string& error) {
    randombytes_buf(key.bytes.data(), key.bytes.size());
    const std::string_view raw(reinterpret_cast<const char*>(key.bytes.data()), key.bytes.size());
    const fs::path temporary = file.string() + ".tmp";
    ::unlink(temporary.c_str());
    std::error_code ec;
    if (DurableFile::Create(temporary, raw, error)) {
        fs::rename(temporary, file, ec);
        if (!ec) {
            DurableFile::SyncFolder(file.parent_path());
            return true;
        }
        ::unlink(temporary.c_str());
        error = ec.message();
    }
    error = "the save key " + file.string() + " cannot be created: " + error;
    return false;
}

// Reads the key file without following a link; the mode of a file readable by others is narrowed through
// the open descriptor, so a link can never carry the change to another file. False for anything that is
// not a regular file of exactly one key.
bool ReadKey(const fs::path& file, Key& key, std::string& why) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        why = "it is not a regular file";
        return false;
    }
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        if (::fchmod(fd, S_IRUSR | S_IWUSR) == 0)
            Log::Warning("save key {} was readable by others; it is now readable by its user only", file.string());
    }
    std::array<unsigned char, KeyBytes + 1> buffer{};
    std::size_t got = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data() + got, buffer.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n < 0) why = std::strerror(errno);
            break;
        }
        got += static_cast<std::size_t>(n);
        if (got == buffer.size()) break;
    }
    ::close(fd);
    const bool whole = why.empty() && got == KeyBytes;
    if (whole) std::copy(buffer.begin(), buffer.begin() + KeyBytes, key.bytes.begin());
    if (why.empty() && !whole) why = got > KeyBytes ? "it is too long" : fmt::format("it holds {} bytes", got);
    sodium_memzero(buffer.data(), buffer.size());
    return whole;
}

bool LoadKey(const fs::path& file, Key& key, std::string& error) {
    if (!SodiumReady()) {
        error = "the encryption library cannot start";
        return false;
    }
    // The game thread reads and the save thread writes: two of them must never each make a key.
    static std::mutex making;
    std::lock_guard lock(making);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file, ec))) {
        Log::Info("no save key yet; {} is made", file.string());
        return MakeKey(file, key, error);
    }
    std::string why;
    if (ReadKey(file, key, why)) return true;
    // Nothing sealed under the old key opens under a new one, so the old one is kept (every damaged one, under
    // its own number) and the records it sealed are moved aside, not overwritten, by their next save.
    const fs::path aside = KeptFile::MoveAside(file);
    if (aside.empty()) {
        error = "the save key " + file.string() + " cannot be read (" + why + ") nor moved aside";
        return false;
    }
    Log::Warning("save key {} cannot be used ({}); it is kept as {} and a new key is made", file.string(), why,
                 aside.string());
    return MakeKey(file, key, error);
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

// Unseals and parses one version of a save; decode then reads the record's fields from it.
bool ReadDocument(std::string_view bytes, bool encrypted, const Key* key, const std::string& keyError,
                  const std::function<bool(const nlohmann::json&, std::string&)>& decode, std::string& error) {
    std::string text;
    if (encrypted) {
        if (key == nullptr) {
            error = keyError;
            return false;
        }
        if (!Open(bytes, *key, text, error)) return false;
    } else {
        text = bytes;
    }
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "it is not valid JSON";
        return false;
    }
    return decode(doc, error);
}

}  // namespace

fs::path SavePackage::BackupPath(const fs::path& path) { return KeptFile::BackupPath(path); }

fs::path SavePackage::KeyFile() { return Paths::DataFolder() / KeyFileName; }

ESaveOutcome SavePackage::LoadDocument(const fs::path& path, bool encrypted, const Decoder& decode,
                                       std::string& message) {
    SaveThread::Instance().Settle(path);
    Key key;
    std::string keyError;
    const bool haveKey = encrypted && LoadKey(KeyFile(), key, keyError);
    const Key* usable = haveKey ? &key : nullptr;
    const KeptFile::Version version = KeptFile::Read(path, [&](std::string_view bytes, std::string& error) {
        return ReadDocument(bytes, encrypted, usable, keyError, decode, error);
    });
    switch (version.state) {
        case KeptFile::EState::Good:
            return ESaveOutcome::Success;
        case KeptFile::EState::Missing:
            return ESaveOutcome::NoData;
        case KeptFile::EState::Damaged:
            break;
    }
    message = version.reason;
    return ESaveOutcome::Error;
}

ESaveOutcome SavePackage::SaveDocument(const nlohmann::json& doc, const fs::path& path, bool encrypted,
                                       const fs::path& keyFile, std::string& message) {
    Key key;
    std::string error;
    if (encrypted && !LoadKey(keyFile, key, error)) {
        message = "save file " + path.string() + " cannot be written: " + error;
        return ESaveOutcome::Error;
    }
    std::string text;
    try {
        text = doc.dump(2) + "\n";
    } catch (const nlohmann::json::type_error& e) {
        // The writer refuses text that is not UTF-8; the record is refused whole rather than altered.
        message = "save file " + path.string() + " is not written: a text field is not valid UTF-8 (" + e.what() + ")";
        return ESaveOutcome::Error;
    }
    const std::string bytes = encrypted ? Seal(text, key) : text;
    const auto anyRecord = [](const nlohmann::json&, std::string&) { return true; };
    const auto readable = [&](std::string_view existing, std::string& why) {
        return ReadDocument(existing, encrypted, encrypted ? &key : nullptr, {}, anyRecord, why);
    };
    if (!KeptFile::Replace(path, bytes, readable, message)) return ESaveOutcome::Error;
    return ESaveOutcome::Success;
}

void SavePackage::QueueDocument(nlohmann::json doc, const fs::path& path, const SaveHandler& onSaved, bool encrypted) {
    // The data folder is the game thread's to change; the key's place is taken with the record.
    SaveThread::Instance().Write(
        path,
        [doc = std::move(doc), path, encrypted, keyFile = KeyFile()] {
            std::string message;
            const ESaveOutcome outcome = SaveDocument(doc, path, encrypted, keyFile, message);
            return SaveThread::Result{outcome == ESaveOutcome::Success, std::move(message)};
        },
        [onSaved](const SaveThread::Result& result) {
            if (onSaved) onSaved(result.ok ? ESaveOutcome::Success : ESaveOutcome::Error, result.error);
        });
}

}  // namespace moo
