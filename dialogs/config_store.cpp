// config_store.cpp -- the user's configuration store: its two keys, their defaults, quiet reads and writes
#include "dialogs/config_store.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/debug.h>
#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/wfstream.h>

namespace {

// The settings dialog's own default; the main window falls back to the scene inside it.
const char* const kSettingsDefaultScenePath = "/usr/share/Vexa";

// The toolkit's store with its complaints kept quiet while in use: log boxes about the file, and
// asserts on a spoiled entry without a name. The store reads its file on first use.
class QuietStore {
public:
    QuietStore() : m_previousAssert(wxSetAssertHandler(nullptr)), m_store(*wxConfigBase::Get())
    {
        m_store.SetExpandEnvVars(false);
    }
    ~QuietStore() { wxSetAssertHandler(m_previousAssert); }
    QuietStore(const QuietStore&) = delete;
    QuietStore& operator=(const QuietStore&) = delete;

    wxConfigBase* operator->() const { return &m_store; }
    wxConfigBase& operator*() const { return m_store; }

private:
    wxLogNull m_quiet;
    wxAssertHandler_t m_previousAssert;
    wxConfigBase& m_store;
};

// The toolkit's own Flush leaves its temporary file behind when the file cannot be replaced (a
// directory in its place), and tries again at exit, where a failure is a box. This save discards the
// temporary file on failure (a home that cannot be written, a full disk, a directory in the file's
// place) and switches the save at exit off, so that nothing is tried again.
void Save(wxConfigBase& store)
{
    auto* fileStore = dynamic_cast<wxFileConfig*>(&store);
    if (fileStore == nullptr) {
        store.Flush();
        return;
    }
    wxTempFileOutputStream file(wxFileConfig::GetLocalFileName(wxAppConsole::GetInstance()->GetAppName()));
    if (file.IsOk()) {
        if (fileStore->Save(file) && file.Commit()) {
            return;
        }
        file.Discard();
    }
    fileStore->DisableAutoSave();
}

}  // namespace

wxString ReadGameScenePath()
{
    return QuietStore()->Read(kScenePathKey, kInstalledScenePath);
}

StoredSettings ReadStoredSettings()
{
    const QuietStore store;
    return {store->Read(kScenePathKey, kSettingsDefaultScenePath), store->ReadLong(kLanguageKey, 0)};
}

void WriteStoredSettings(const StoredSettings& settings)
{
    const QuietStore store;
    store->Write(kLanguageKey, settings.language);
    store->Write(kScenePathKey, settings.scenePath);
    Save(*store);
}
