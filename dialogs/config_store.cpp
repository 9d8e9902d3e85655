// config_store.cpp -- the user's configuration store: its keys, their defaults, quiet reads and writes
#include "dialogs/config_store.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/debug.h>
#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <limits>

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

// One of the player's settings as it is stored: its key and the whole numbers it may hold.
struct StoredNumber {
    const char* key;
    long min;
    long max;
};

constexpr StoredNumber kMusicVolume{kMusicVolumeKey, kVolumeRange.min, kVolumeRange.max};
constexpr StoredNumber kEffectsVolume{kEffectsVolumeKey, kVolumeRange.min, kVolumeRange.max};
constexpr StoredNumber kMuted{kMutedKey, 0, 1};
constexpr StoredNumber kMouseSensitivity{kMouseSensitivityKey, kSensitivityRange.min, kSensitivityRange.max};
constexpr StoredNumber kInvertPitch{kInvertPitchKey, 0, 1};
constexpr StoredNumber kHudSize{kHudSizeKey, kHudSizeRange.min, kHudSizeRange.max};
// Any whole number; only the choices of the settings page are taken.
constexpr StoredNumber kFramesPerSecond{kFramesPerSecondKey, std::numeric_limits<long>::min(),
                                        std::numeric_limits<long>::max()};

long ReadNumber(const wxConfigBase& store, const StoredNumber& number, long fallback)
{
    wxString text;
    long value = 0;
    if (!store.Read(number.key, &text) || !text.Trim().Trim(false).ToLong(&value) || value < number.min ||
        value > number.max) {
        return fallback;
    }
    return value;
}

void WriteIfChanged(wxConfigBase& store, const StoredNumber& number, long value, long before, bool& written)
{
    if (value != before) {
        store.Write(number.key, value);
        written = true;
    }
}

int ReadFrameCap(const wxConfigBase& store, int fallback)
{
    const long value = ReadNumber(store, kFramesPerSecond, fallback);
    for (int choice : kFrameCapChoices) {
        if (value == choice) {
            return choice;
        }
    }
    return fallback;
}

// A binding that cannot be read, or that is one of the menu's keys, keeps the default.
KeyBindings ReadKeyBindings(const wxConfigBase& store)
{
    KeyBindings bindings;
    for (const ActionRow& row : kActionTable) {
        ActionBindings& action = bindings.Of(row.action);
        wxString text;
        for (int slot = 0; slot < 2; ++slot) {
            if (store.Read(KeyBindingKey(row, slot), &text)) {
                const std::optional<InputBinding> read = ParseBinding(text);
                if (read && !IsMenuKey(*read)) {
                    action.keys[slot] = *read;
                }
            }
        }
        if (store.Read(PadBindingKey(row), &text)) {
            action.padButton = ParsePadButton(text).value_or(action.padButton);
        }
    }
    return bindings;
}

void WriteKeyBindingsIfChanged(wxConfigBase& store, const KeyBindings& bindings, const KeyBindings& before,
                               bool& written)
{
    for (const ActionRow& row : kActionTable) {
        const ActionBindings& now = bindings.Of(row.action);
        const ActionBindings& was = before.Of(row.action);
        for (int slot = 0; slot < 2; ++slot) {
            if (now.keys[slot] != was.keys[slot]) {
                store.Write(KeyBindingKey(row, slot), BindingText(now.keys[slot]));
                written = true;
            }
        }
        if (now.padButton != was.padButton) {
            store.Write(PadBindingKey(row), PadButtonText(now.padButton));
            written = true;
        }
    }
}

}  // namespace

wxString KeyBindingKey(const ActionRow& row, int slot)
{
    return wxString("Vexa/Keys/") + row.name + (slot == 0 ? "" : "2");
}

wxString PadBindingKey(const ActionRow& row)
{
    return wxString("Vexa/Pad/") + row.name;
}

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

PlayerSettings ReadPlayerSettings()
{
    const QuietStore store;
    const PlayerSettings defaults;
    PlayerSettings settings;
    settings.musicVolume = static_cast<int>(ReadNumber(*store, kMusicVolume, defaults.musicVolume));
    settings.effectsVolume = static_cast<int>(ReadNumber(*store, kEffectsVolume, defaults.effectsVolume));
    settings.mouseSensitivity = static_cast<int>(ReadNumber(*store, kMouseSensitivity, defaults.mouseSensitivity));
    settings.invertPitch = ReadNumber(*store, kInvertPitch, defaults.invertPitch) != 0;
    settings.muted = ReadNumber(*store, kMuted, defaults.muted) != 0;
    settings.keys = ReadKeyBindings(*store);
    settings.framesPerSecond = ReadFrameCap(*store, defaults.framesPerSecond);
    settings.hudSize = static_cast<int>(ReadNumber(*store, kHudSize, defaults.hudSize));
    return settings;
}

void WritePlayerSettings(const PlayerSettings& settings, const PlayerSettings& before)
{
    const QuietStore store;
    bool written = false;
    WriteIfChanged(*store, kMusicVolume, settings.musicVolume, before.musicVolume, written);
    WriteIfChanged(*store, kEffectsVolume, settings.effectsVolume, before.effectsVolume, written);
    WriteIfChanged(*store, kMouseSensitivity, settings.mouseSensitivity, before.mouseSensitivity, written);
    WriteIfChanged(*store, kInvertPitch, settings.invertPitch, before.invertPitch, written);
    WriteIfChanged(*store, kMuted, settings.muted, before.muted, written);
    WriteIfChanged(*store, kFramesPerSecond, settings.framesPerSecond, before.framesPerSecond, written);
    WriteIfChanged(*store, kHudSize, settings.hudSize, before.hudSize, written);
    WriteKeyBindingsIfChanged(*store, settings.keys, before.keys, written);
    if (written) {
        Save(*store);
    }
}
