/*
 * Seals and opens save bytes with libsodium's XChaCha20-Poly1305, under a key kept in a file
 * beside the saves. Load reads that key, or makes one when the folder shows no sealed saves; where
 * sealed saves would be left without their key, it stops saving instead. It fills in both the key
 * and its mark before handing the object out, and Seal and Open depend on both. Seal writes the
 * mark into the header, and Open compares it to tell a save of another key from a damaged one.
 */
#include "platform/storage/SaveKey.h"

#include "platform/core/Log.h"
#include "platform/storage/DurableFile.h"
#include "platform/storage/SaveStatus.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sodium.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <system_error>

namespace moo {
namespace fs = std::filesystem;
namespace {

// Sealed layout: magic, the key's mark, nonce, ciphertext with its tag. The additional data is the magic,
// the mark and the record's name. The first format had the magic alone, for both.
constexpr std::string_view Prefix = "MOOSAVE";
// Both magics are 8 characters long and begin with Prefix, so IsSealed recognises either format.
constexpr std::string_view Magic = "MOOSAVE2";
constexpr std::string_view LegacyMagic = "MOOSAVE1";
// Has to equal the size of the mark array: Seal copies the whole array, while Open compares this
// many bytes.
constexpr std::size_t MarkBytes = 8;
constexpr std::size_t NonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t TagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;
// libsodium takes the key as a bare pointer, so a shorter array would be read past its end.
static_assert(SaveKey::Bytes == crypto_aead_xchacha20poly1305_ietf_KEYBYTES);

const unsigned char* Raw(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }
unsigned char* Raw(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }

// sodium_init gives 0 the first time, 1 when already started and -1 on failure. The static makes
// it run once, even with two threads arriving together.
bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The outcomes are kept apart because Load may make a new key after Missing or NotAKey, but not
// after Unreadable, where the old key may be intact.
enum class EKeyRead { Read, Missing, Unreadable, NotAKey };

// Reads the key file without following a link; the mode of a file readable by others is narrowed through
// the open descriptor, so a link can never carry the change to another file.
EKeyRead ReadKey(const fs::path& file, unsigned char* key, std::string& why) {
    // O_NONBLOCK keeps the open from waiting on a named pipe without a writer; the check for a
    // regular file then turns it away.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Copied at once, since later calls may change errno.
        const int code = errno;
        why = code == ELOOP ? "it is a symbolic link" : std::strerror(code);
        if (code == ENOENT) return EKeyRead::Missing;
        return code == ELOOP ? EKeyRead::NotAKey : EKeyRead::Unreadable;
    }
    struct stat info {};
    // Asks the open descriptor, not the path, so the file checked is the file that is read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        why = "it is not a regular file";
        return EKeyRead::NotAKey;
    }
    // Any permission bit for group or others counts: mode 0644 becomes 0600.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        if (::fchmod(fd, S_IRUSR | S_IWUSR) == 0)
            Log::Warning("save key {} was readable by others; it is now readable by its user only", file.string());
    }
    // One byte more than a key, so that a file that is too long shows. With 32-byte keys, a
    // 40-byte file stops at 33 and is too long, while a 10-byte file ends at 10 and is too short.
    std::array<unsigned char, SaveKey::Bytes + 1> buffer{};
    std::size_t got = 0;
    EKeyRead result = EKeyRead::Read;
    // A single read may return less than asked for, so it goes on until the end of the file or a
    // full buffer, and starts again after a signal.
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data() + got, buffer.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = std::strerror(errno);
            result = EKeyRead::Unreadable;
            break;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
        if (got == buffer.size()) break;
    }
    ::close(fd);
    if (result == EKeyRead::Read && got != SaveKey::Bytes) {
        why = got > SaveKey::Bytes ? "it is too long" : fmt::format("it holds {} bytes, not {}", got, SaveKey::Bytes);
        result = EKeyRead::NotAKey;
    }
    // The caller's key is written only after a read of exactly the right length.
    if (result == EKeyRead::Read) std::copy(buffer.begin(), buffer.begin() + SaveKey::Bytes, key);
    // Runs for each result of the read, as a failed one may have brought in part of a key. Unlike
    // a plain memset, it is not optimised away.
    sodium_memzero(buffer.data(), buffer.size());
    return result;
}

// Makes a fresh key, written whole through a temporary file and a rename so that a crash leaves either no
// key or a complete one.
bool MakeKey(const fs::path& file, unsigned char* key, std::string& error) {
    // The bytes are set before any file holds them. After false they must not be used, since saves
    // sealed with them could not be opened at the next start.
    randombytes_buf(key, SaveKey::Bytes);
    const std::string_view raw(reinterpret_cast<const char*>(key), SaveKey::Bytes);
    const fs::path temporary = file.string() + ".tmp";
    ::unlink(temporary.c_str());
    std::error_code ec;
    if (DurableFile::Create(temporary, raw, error)) {
        fs::rename(temporary, file, ec);
        if (!ec) {
            // Makes the rename durable before Load hands the key out for sealing.
            DurableFile::SyncFolder(file.parent_path());
            return true;
        }
        ::unlink(temporary.c_str());
        error = ec.message();
    }
    error = "the save key " + file.string() + " cannot be created: " + error;
    return false;
}

// Whether the folder holds a save sealed with some key: its records, their kept versions, a journal.
// Damaged files set aside and leftovers of interrupted writes do not count.
bool HoldsSealedSaves(const fs::path& folder) {
    std::error_code ec;
    fs::directory_iterator entries(folder, ec);
    // A folder that cannot be listed may hold anything: it is not taken to be empty.
    if (ec) return true;
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (name.find(".damaged-") != std::string::npos || name.ends_with(".tmp")) continue;
        // is_regular_file follows links, so links need their own test to be left out.
        if (!entry.is_regular_file(ec) || entry.is_symlink(ec)) continue;
        std::string bytes;
        std::string error;
        if (DurableFile::Read(entry.path(), bytes, error) == DurableFile::ERead::Read && SaveKey::IsSealed(bytes))
            return true;
    }
    return false;
}

// Saving stops (logged once, as an error) and loads report why.
void StopSaving(const fs::path& folder, ESaveProblem problem, const std::string& why, std::string& error) {
    error = why;
    if (SaveStatus::Stop(folder, problem, why)) Log::Error("{}; progress is not saved until this is put right", why);
}

}  // namespace

// Keeps the key from lingering in freed memory.
SaveKey::~SaveKey() { sodium_memzero(bytes.data(), bytes.size()); }

// Looks at the shared prefix alone: a truncated save, or one of another key, counts as sealed too.
bool SaveKey::IsSealed(std::string_view bytes) { return bytes.starts_with(Prefix); }

// A keyed hash of a fixed text: the same key gives the same mark, and the mark does not reveal the
// key, so it can stand unencrypted in the header. The bytes must be filled in first. With a
// different text, existing saves would be reported as Foreign.
void SaveKey::Mark() {
    static constexpr std::string_view Context = "moo save key mark";
    crypto_generichash(mark.data(), mark.size(), Raw(Context), Context.size(), bytes.data(), bytes.size());
}

// Null comes with the reason in error. A new key is made only once the folder has been searched
// for sealed saves, because it could open none of them.
std::unique_ptr<SaveKey> SaveKey::Load(const fs::path& keyFile, std::string& error) {
    if (!SodiumReady()) {
        error = "the encryption library cannot start";
        return nullptr;
    }
    // The game thread reads and the save thread writes: two of them must never each make a key.
    static std::mutex making;
    std::lock_guard lock(making);
    std::unique_ptr<SaveKey> key(new SaveKey);
    const fs::path folder = keyFile.parent_path();
    std::error_code ec;
    // Checked first because a missing folder would otherwise pass for a missing key: ReadKey would
    // say Missing, and HoldsSealedSaves, unable to list the folder, would answer true.
    if (!fs::is_directory(folder, ec)) {
        StopSaving(folder, ESaveProblem::Unreadable,
                   "the data folder " + folder.string() +
                       " cannot be used: " + (fs::exists(folder, ec) ? "it is not a folder" : "it does not exist"),
                   error);
        return nullptr;
    }
    std::string why;
    switch (ReadKey(keyFile, key->bytes.data(), why)) {
        case EKeyRead::Read:
            key->Mark();
            return key;
        // No search for saves here: the key may be whole and merely out of reach, so it is not
        // replaced.
        case EKeyRead::Unreadable:
            StopSaving(folder, ESaveProblem::KeyUnusable,
                       "the save key " + keyFile.string() + " cannot be read (" + why + ")", error);
            return nullptr;
        case EKeyRead::Missing:
            if (HoldsSealedSaves(folder)) {
                StopSaving(folder, ESaveProblem::KeyMissing,
                           "the save key " + keyFile.string() + " is missing while saves sealed with it are there",
                           error);
                return nullptr;
            }
            Log::Info("no save key yet; {} is made", keyFile.string());
            break;
        case EKeyRead::NotAKey: {
            if (HoldsSealedSaves(folder)) {
                StopSaving(folder, ESaveProblem::KeyUnusable,
                           "the save key " + keyFile.string() + " cannot be used (" + why + ")", error);
                return nullptr;
            }
            // Nothing was sealed with it: it is kept aside (every such one under its own number) for a new one.
            const fs::path aside = KeptFile::MoveAside(keyFile);
            if (aside.empty()) {
                error = "the save key " + keyFile.string() + " cannot be used (" + why + ") nor moved aside";
                return nullptr;
            }
            Log::Warning(
                "save key {} cannot be used ({}) and no save is sealed with it; it is kept as {} and a new "
                "key is made",
                keyFile.string(), why, aside.string());
            break;
        }
    }
    // Reached from Missing and NotAKey, when no sealed save was found and the key's name is free.
    if (!MakeKey(keyFile, key->bytes.data(), error)) return nullptr;
    key->Mark();
    return key;
}

// The name is authenticated but not stored, so Open must be given the same one; a save copied
// under another record's name does not decrypt.
std::string SaveKey::Seal(std::string_view plain, std::string_view name) const {
    const std::size_t head = Magic.size() + MarkBytes;
    // For 100 bytes of plain text: 8 magic + 8 mark + 24 nonce + 100 + 16 tag = 156.
    std::string sealed(head + NonceBytes + plain.size() + TagBytes, '\0');
    std::copy(Magic.begin(), Magic.end(), sealed.begin());
    std::copy(mark.begin(), mark.end(), sealed.begin() + static_cast<std::ptrdiff_t>(Magic.size()));
    // The same bytes in the same order as Open rebuilds: header, then name.
    std::string additional = sealed.substr(0, head);
    additional += name;
    // Fresh for each call, as a nonce must not repeat under one key; 24 random bytes make a repeat
    // negligible. The pointer leads into sealed, which must not be resized until the encryption is
    // done.
    unsigned char* nonce = Raw(sealed) + head;
    randombytes_buf(nonce, NonceBytes);
    unsigned long long written = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(nonce + NonceBytes, &written, Raw(plain), plain.size(), Raw(additional),
                                               additional.size(), nullptr, nonce, bytes.data());
    sealed.resize(head + NonceBytes + written);
    return sealed;
}

// plain counts only when the result is Good. legacy is set whatever the result, so a caller can
// refuse the first format, as the journal does.
KeptFile::EState SaveKey::Open(std::string_view sealed, std::string_view name, std::string& plain, std::string& error,
                               bool& legacy) const {
    legacy = sealed.starts_with(LegacyMagic);
    const std::size_t head = legacy ? LegacyMagic.size() : Magic.size() + MarkBytes;
    // The least size is 16 + 24 + 16 = 56 bytes, or 48 for the first format. This must come before
    // the subtractions below, which are unsigned and would wrap.
    if (sealed.size() < head + NonceBytes + TagBytes || !(legacy || sealed.starts_with(Magic))) {
        error = "it is not a sealed save (truncated or of another format)";
        return KeptFile::EState::Damaged;
    }
    std::string additional(sealed.substr(0, head));
    if (!legacy) {
        // Compared before decrypting, which would fail in the same way for another key as for
        // damage. The difference matters: KeptFile moves a Damaged file aside, but leaves a
        // Foreign one unless the other version is good.
        if (std::memcmp(sealed.data() + Magic.size(), mark.data(), MarkBytes) != 0) {
            error = "it was sealed with another save key";
            return KeptFile::EState::Foreign;
        }
        additional += name;
    }
    const unsigned char* nonce = Raw(sealed) + head;
    // For the 156 bytes above: 156 - 16 - 24 = 116, of which 100 are text and 16 the tag.
    const std::size_t cipherSize = sealed.size() - head - NonceBytes;
    plain.assign(cipherSize - TagBytes, '\0');
    unsigned long long read = 0;
    // Fails when the header, the name, the nonce or the ciphertext differs from what was sealed.
    // The first format has no mark, so there another key ends here as Damaged.
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(Raw(plain), &read, nullptr, nonce + NonceBytes, cipherSize,
                                                   Raw(additional), additional.size(), nonce, bytes.data()) != 0) {
        error = legacy ? "it cannot be decrypted (damaged, or sealed with another install's key)"
                       : "it cannot be decrypted (damaged, or not a " + std::string(name) + ")";
        return KeptFile::EState::Damaged;
    }
    plain.resize(read);
    return KeptFile::EState::Good;
}

}  // namespace moo
