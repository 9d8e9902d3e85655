// game_parameters.cpp -- reads param.txt: fifteen lines matched by position like the C library's swscanf
#include "app/game_parameters.h"

#include "model/c_locale_scope.h"

#include <wx/arrstr.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/textfile.h>

#include <cmath>
#include <cwchar>
#include <limits>
#include <variant>
#include <vector>

namespace {

using FieldRef = std::variant<float*, int32_t*>;

// Lines after the last one that holds values are ignored.
constexpr size_t kParamFileLines = 15;

// One line of the file: "key=" followed by its values, separated by commas.
struct LineRule {
    const wchar_t* key;
    std::vector<FieldRef> fields;
};

// Lines 3 to 15, in file order.
std::vector<LineRule> LineRules(GameParameters& p)
{
    return {
        {L"laser_velocity", {&p.laser_velocity}},
        {L"laser_life", {&p.laser_life}},
        {L"laser_b", {&p.laser_b}},
        {L"laser_mode", {&p.laser_mode}},
        {L"gun_times", {&p.gun_times[0], &p.gun_times[1], &p.gun_times[2]}},
        {L"ship_mass", {&p.ship_mass}},
        {L"ship_limit_u", {&p.ship_limit_u[0], &p.ship_limit_u[1], &p.ship_limit_u[2], &p.ship_limit_u[3]}},
        {L"ship_lb", {&p.ship_lb[0], &p.ship_lb[1], &p.ship_lb[2], &p.ship_lb[3]}},
        {L"ship_hb", {&p.ship_hb[0], &p.ship_hb[1], &p.ship_hb[2], &p.ship_hb[3]}},
        {L"ship_death", {&p.ship_death}},
        {L"AI_pilot_tolprecision",
         {&p.AI_pilot_tolprecision[0], &p.AI_pilot_tolprecision[1], &p.AI_pilot_tolprecision_mode}},
        {L"AI_pilot_anticipation",
         {&p.AI_pilot_anticipation[0], &p.AI_pilot_anticipation[1], &p.AI_pilot_anticipation_mode}},
        {L"AI_pilot_reaction", {&p.AI_pilot_reaction[0], &p.AI_pilot_reaction[1], &p.AI_pilot_reaction_mode}},
    };
}

// Matches "key=" from the first character; returns the text after it, or nullptr.
const wchar_t* MatchKey(const wchar_t* text, const wchar_t* key)
{
    const size_t length = std::wcslen(key);
    if (std::wcsncmp(text, key, length) != 0 || text[length] != L'=') {
        return nullptr;
    }
    return text + length + 1;
}

// One %f conversion (blanks before the number skipped); advances text past the number.
bool ScanFloat(const wchar_t*& text, float& value)
{
    int used = 0;
    if (std::swscanf(text, L"%f%n", &value, &used) != 1) {
        return false;
    }
    text += used;
    return true;
}

// Stores one converted value. A value the field cannot hold (infinite, not a number,
// an integer out of range) stops the line like a mismatch would.
struct ScanInto {
    const wchar_t*& text;

    bool operator()(float* field) const
    {
        float value = 0.0f;
        if (!ScanFloat(text, value) || !std::isfinite(value)) {
            return false;
        }
        *field = value;
        return true;
    }

    bool operator()(int32_t* field) const
    {
        long value = 0;
        int used = 0;
        if (std::swscanf(text, L"%ld%n", &value, &used) != 1 || value < std::numeric_limits<int32_t>::min() ||
            value > std::numeric_limits<int32_t>::max()) {
            return false;
        }
        text += used;
        *field = static_cast<int32_t>(value);
        return true;
    }
};

// Converts the line's values in order and stops at the first that does not match;
// values converted before that point stay stored.
void ParseLine(const wxString& line, const LineRule& rule)
{
    const wchar_t* text = MatchKey(line.wc_str(), rule.key);
    if (text == nullptr) {
        return;
    }
    for (size_t k = 0; k < rule.fields.size(); ++k) {
        if (k > 0) {
            if (*text != L',') {
                return;
            }
            ++text;
        }
        if (!std::visit(ScanInto{text}, rule.fields[k])) {
            return;
        }
    }
}

// A line the file does not have counts as empty.
wxString LineAt(const wxArrayString& lines, size_t index)
{
    return index < lines.size() ? lines[index] : wxString();
}

bool IsReadableRegularFile(const wxString& path)
{
    if (!wxFileName::FileExists(path)) {
        return false;
    }
    const wxULongLong size = wxFileName::GetSize(path);
    return size != wxInvalidSize && size <= static_cast<unsigned long long>(kMaxParamFileBytes);
}

}  // namespace

void StoreMissingFileDefaults(GameParameters& params)
{
    const GameParameters defaults;
    const float keptLb = params.ship_lb[3];
    const float keptHb = params.ship_hb[3];
    params = defaults;
    params.ship_lb[3] = keptLb;
    params.ship_hb[3] = keptHb;
}

ParamFileStatus ParseGameParameterLines(const wxArrayString& lines, GameParameters& params)
{
    const CLocaleScope cLocale;
    const wxString firstLine = LineAt(lines, 0);
    const wchar_t* versionText = MatchKey(firstLine.wc_str(), L"paramversion");
    float version = 0.0f;
    if (versionText == nullptr || !ScanFloat(versionText, version)) {
        return ParamFileStatus::NoVersion;
    }
    if (version != 1.0f) {
        return ParamFileStatus::OtherVersion;
    }
    const std::vector<LineRule> rules = LineRules(params);
    for (size_t k = 0; k < rules.size(); ++k) {
        ParseLine(LineAt(lines, k + 2), rules[k]);
    }
    return ParamFileStatus::Loaded;
}

ParamFileStatus ReadGameParameters(const wxString& path, GameParameters& params)
{
    // The player sees our own boxes only; the toolkit's error log stays quiet.
    wxLogNull quiet;
    wxTextFile file;
    if (!IsReadableRegularFile(path) || !file.Open(path)) {
        StoreMissingFileDefaults(params);
        return ParamFileStatus::NotOpened;
    }
    wxArrayString lines;
    for (size_t k = 0; k < file.GetLineCount() && k < kParamFileLines; ++k) {
        lines.Add(file.GetLine(k));
    }
    return ParseGameParameterLines(lines, params);
}
