#pragma once
// The identifiers of the game's localised texts. The list below is the only place they are written: the
// enumeration, the member names (the keys of content/locale/<language>.json) and the lookups all come from it.

#include "platform/locale/TextFormat.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

// clang-format off
#define MOO_WORD_IDS(X) \
    /* general and menu */ \
    X(EmptyID) \
    X(PlayID) \
    X(LevelID) \
    X(HighscoreID) \
    X(NewHighscoreEndlessID) \
    X(ReachLevelID) \
    X(Trophy_CompletedID) \
    X(UpgradeSkinID) \
    X(UpgradeWeaponDamageID) \
    X(TapToStartID) \
    X(EndlessID) \
    X(EndlessModeID) \
    X(EndlessLockedID) \
    X(EndlessLevelID) \
    X(NormalModeID) \
    X(LeaderboardID) \
    X(LeaderboardBestID) \
    X(LeaderboardEmptyID) \
    X(ShopID) \
    X(UpgradesID) \
    X(SkinsID) \
    X(CowsID) \
    X(WeaponsID) \
    X(BackgroundsID) \
    X(TrophiesID) \
    X(SettingsID) \
    X(MusicID) \
    X(SoundEffectsID) \
    X(LanguageID) \
    X(LanguageNameID) \
    X(OnID) \
    X(OffID) \
    X(PrivacyPolicyID) \
    X(TermsOfServiceID) \
    X(CloseID) \
    X(BackID) \
    X(OkID) \
    X(YesID) \
    X(NoID) \
    X(ContinueID) \
    X(CancelID) \
    X(LoadingID) \
    X(PauseID) \
    X(FullscreenID) \
    X(ResumeID) \
    X(MainMenuID) \
    X(MaxID) \
    X(BuyID) \
    /* HUD */ \
    X(StageID) \
    X(BossLevelID) \
    X(CompletionPercentageID) \
    X(ExtraDamageID) \
    X(HeartsID) \
    X(CoinsID) \
    X(GemsID) \
    /* global upgrades */ \
    X(DamageID) \
    X(FireRateID) \
    X(CoinMultiplierID) \
    X(IdleMultiplierID) \
    X(BoostDamageID) \
    X(BoostFireRateID) \
    X(UpgradeID) \
    X(DamageEffectID) \
    X(FireRateEffectID) \
    X(CoinMultiplierEffectID) \
    X(IdleMultiplierEffectID) \
    /* ability panel */ \
    X(UpgradeAbilityID) \
    X(DamageLevelID) \
    X(AbilityLevelID) \
    X(MaxLevelID) \
    /* ability descriptions */ \
    X(Ability_NoneID) \
    X(Ability_WADamageID) \
    X(Ability_WASpeedID) \
    X(Ability_WACoinsID) \
    X(Ability_WAPiercingID) \
    X(Ability_WAUfoDamageID) \
    X(Ability_WAOrbBonusDamageID) \
    X(Ability_WADamageBySpeedID) \
    X(Ability_WADropBonusID) \
    X(Ability_WAExplosionID) \
    X(Ability_CASpeedID) \
    X(Ability_CACoinsID) \
    X(Ability_CAExplosionID) \
    X(Ability_CAGemsChestID) \
    X(Ability_CADropBonusID) \
    /* skins */ \
    X(Skin_ClassicCowID) \
    X(Skin_ChocolateCowID) \
    X(Skin_StrawberryCowID) \
    X(Skin_GoldenCowID) \
    X(Skin_HighlandCowID) \
    X(Skin_SpaceCowID) \
    X(Skin_BlasterID) \
    X(Skin_TwinBlasterID) \
    X(Skin_LaserID) \
    X(Skin_MilkCannonID) \
    X(Skin_MooHornID) \
    X(Skin_CornPopperID) \
    X(Skin_FarmID) \
    X(Skin_SunsetID) \
    X(Skin_NightID) \
    X(Skin_DesertID) \
    X(Skin_SnowID) \
    X(Skin_SpaceID) \
    X(RarityCommonID) \
    X(RarityRareID) \
    X(RarityEpicID) \
    X(RarityLegendaryID) \
    /* unlocks */ \
    X(LockedID) \
    X(UnlockedID) \
    X(NewSkinUnlockedID) \
    X(GoalReachedID) \
    X(ComingSoonID) \
    X(BuyToUnlockID) \
    X(SelectID) \
    X(SelectedID) \
    /* trophies: titles and goal templates, one pair per goal kind */ \
    X(Trophy_CoinsCollectedTitleID) \
    X(Goal_CoinsCollectedID) \
    X(Trophy_MatchesWonTitleID) \
    X(Goal_MatchesWonID) \
    X(Trophy_MatchesLosedTitleID) \
    X(Goal_MatchesLosedID) \
    X(Trophy_MatchesPlayedTitleID) \
    X(Goal_MatchesPlayedID) \
    X(Trophy_OrbDestroyedTitleID) \
    X(Goal_OrbDestroyedID) \
    X(Trophy_ReachLevelTitleID) \
    X(Goal_ReachLevelID) \
    X(Trophy_DamageLevelTitleID) \
    X(Goal_DamageLevelID) \
    X(Trophy_BPSLevelTitleID) \
    X(Goal_BPSLevelID) \
    X(Trophy_IdleLevelTitleID) \
    X(Goal_IdleLevelID) \
    X(Trophy_CoinLevelTitleID) \
    X(Goal_CoinLevelID) \
    X(Trophy_BuyTitleID) \
    X(Goal_BuyID) \
    X(Trophy_ReachEndlessLevelTitleID) \
    X(Goal_ReachEndlessLevelID) \
    /* revive */ \
    X(ReviveID) \
    X(ReviveTitleID) \
    X(ReviveWithVideoID) \
    X(ReviveWithHeartID) \
    X(ReviveWithGemsID) \
    X(NoThanksID) \
    X(GameOverID) \
    X(LevelFailedID) \
    /* end-of-level rewards */ \
    X(LevelCompletedID) \
    X(VictoryID) \
    X(RewardsID) \
    X(CollectID) \
    X(CollectDoubleID) \
    X(DoubleRewardsID) \
    X(WatchVideoID) \
    X(NextLevelID) \
    X(RunCoinsID) \
    X(RunGemsID) \
    /* reward chest */ \
    X(ChestTitleID) \
    X(OpenChestID) \
    X(ChestRewardID) \
    /* idle earnings */ \
    X(IdleTitleID) \
    X(IdleDescriptionID) \
    /* timed bonuses */ \
    X(Bonus_CoinPackID) \
    X(Bonus_PiercingID) \
    X(Bonus_InvincibilityID) \
    X(Bonus_CompanionID) \
    /* tutorial */ \
    X(Tutorial_MoveID) \
    X(Tutorial_MoneyID) \
    X(Tutorial_UpgradeID) \
    X(Tutorial_StageID) \
    X(Tutorial_DoubleMoneyRevenueID) \
    X(Tutorial_ExtraHearts_WeaponModID) \
    X(Tutorial_EndlessID) \
    X(Tutorial_CowAbilitiesID) \
    X(Tutorial_BonusID) \
    X(Tutorial_DodgeID) \
    X(GotItID) \
    X(TapToContinueID) \
    /* consent and ads */ \
    X(ConsentTitleID) \
    X(ConsentTextID) \
    X(AcceptID) \
    X(AdID) \
    X(AdLoadingID) \
    X(AdNotReadyID) \
    X(RewardInID) \
    X(ThanksForPlayingID) \
    X(ConsentChoiceID) \
    X(NonPersonalisedAdsID) \
    X(RewardEarnedID) \
    X(CloseInID) \
    X(HouseAdSkinID) \
    X(HouseAdEndlessID) \
    X(HouseAdShopID) \
    /* game services */ \
    X(SignInID) \
    X(SignedInAsID) \
    X(RankID) \
    X(PlayerNameID) \
    X(ScoreID) \
    X(NoScoresID) \
    X(YouID) \
    /* local notifications */ \
    X(NotificationTitleID) \
    X(NotificationTextID) \
    /* saving */ \
    X(ProgressNotSavedID) \
    X(SaveNoSpaceID) \
    X(SaveWriteFailedID) \
    X(SaveUnreadableID) \
    X(SaveKeyMissingID) \
    X(SaveKeyUnusableID) \
    /* comfort settings */ \
    X(ComfortID) \
    X(ReducedMotionID) \
    X(ColourBlindOrbsID) \
    X(LargerTextID) \
    X(SlowerGameID) \
    X(LeftHandedID) \
    X(BatterySaverID) \
    X(BatterySaverInPlayID) \
    X(MusicVolumeID) \
    X(EffectsVolumeID) \
    X(VolumeDbID)
// clang-format on

namespace moo {

enum class WordIDs {
#define MOO_WORD_ID_MEMBER(name) name,
    MOO_WORD_IDS(MOO_WORD_ID_MEMBER)
#undef MOO_WORD_ID_MEMBER
};

/// The member's name, which is its key in the locale tables.
std::string_view WordIDName(WordIDs id);
/// The member of a name (content files name texts by member); none for an unknown name.
std::optional<WordIDs> WordIDFromName(std::string_view name);
/// Every member, in declaration order.
std::span<const WordIDs> AllWordIDs();

/// The member's text in the current language.
std::string Localize(WordIDs id);

/// The member's text with its "{0}", "{1}", ... placeholders filled by the arguments.
template <class... Args>
std::string Localize(WordIDs id, const Args&... args) {
    return TextFormat::Format(Localize(id), args...);
}

}  // namespace moo
