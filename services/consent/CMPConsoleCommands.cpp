/*
 * Edits the stored test mode and consent answer that CMPService reads, and resets the platform's
 * own consent through the bridge.
 */
#include "services/consent/CMPConsoleCommands.h"

#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "services/consent/CMPService.h"

namespace farmshop {

void CMPConsoleCommands::CMPResetConsent() {
    ForgetConsent();
    engine::Log::Info("CMP Restart the game to apply changes.");
}

// CMPService::DebugSettings reads 1 as EEA and any other stored number as not EEA.
void CMPConsoleCommands::CMPSetEEARegion() {
    SetTestMode(1);
    engine::Log::Info("CMP Set EEA. Restart the game to apply changes.");
}

void CMPConsoleCommands::CMPSetNotEEARegion() {
    SetTestMode(2);
    engine::Log::Info("CMP Set NotEEA. Restart the game to apply changes.");
}

// Deletes the key instead of storing a third number, because only a missing key means no debug
// geography.
void CMPConsoleCommands::CMPResetRegion() {
    _store.DeleteKey(CMPService::CMPTestModeKey);
    _store.Save();
    _bridge.ResetConsent();
    engine::Log::Info("CMP Region reset. Restart the game to apply changes.");
}

// Saved at once too, since the change only shows after a restart.
void CMPConsoleCommands::ForgetConsent() {
    _bridge.ResetConsent();
    _store.DeleteKey(CMPService::CMPLastStatusKey);
    _store.Save();
}

// The old answer is dropped along with the region change, so HasConsent is unanswered again at the
// next start.
void CMPConsoleCommands::SetTestMode(int mode) {
    _store.SetInt(CMPService::CMPTestModeKey, mode);
    _store.Save();
    ForgetConsent();
}

}  // namespace farmshop
