#pragma once
// A scope whose saves reach the disk as one: while one is alive on the game thread, the records saved in the
// background (SavePackage::SaveInBackground) and the stored settings' Save are held, and when the outermost
// one ends they are handed to the save thread as one commit (SaveJournal). After a crash at any moment,
// either all of them are on disk or none: a purchase is paid and had, or neither.
//
//   SaveTogether together;
//   wallet.SetFreeCurrency(wallet.FreeCurrency() - price);   // saves the wallet
//   ability.IncreaseAbilityLevel();                          // saves the settings

#include "platform/storage/SavePackage.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace moo {

class SaveTogether {
public:
    SaveTogether();
    ~SaveTogether();
    SaveTogether(const SaveTogether&) = delete;
    SaveTogether& operator=(const SaveTogether&) = delete;

    /// Whether one is alive on this thread.
    static bool Open();
    /// A record's save joins the commit; a later save of the same file takes its place.
    static void Hold(const std::filesystem::path& path, nlohmann::json doc, bool encrypted,
                     const SavePackage::SaveHandler& onSaved);
    /// The stored settings' changes join the commit.
    static void HoldSettings();

    /// What a scope holds (SaveTogether.cpp).
    struct Held;

private:
    static void Commit(Held set);
};

}  // namespace moo
