// game_parameters.cpp -- reads param.txt: fifteen lines matched by position like the C library's swscanf
#include "app/game_parameters.h"

#include "model/c_locale_scope.h"
#include "model/kzm_scan.h"
#include "model/text_lines.h"

#include <wx/arrstr.h>

#include <cmath>
#include <cwchar>
#include <limits>
#include <variant>
#include <vector>

namespace {

using FieldRef = std::variant<float*, int32_t*>;

// Lines after the last one that holds values are ignored.
constexpr size_t kParamFileLines = 15;
// Line 1 holds the version, line 2 anything; the values start on line 3.
constexpr size_t kFirstValueLine = 3;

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

enum class Scan { Stored, NoNumber, NotHeld };

// Stores one converted value. A value the field cannot hold (infinite, not a number,
// an integer out of range) stops the line like a mismatch would. used counts the characters read.
struct ScanInto {
    const wchar_t* text;
    int& used;

    Scan operator()(float* field) const
    {
        float value = 0.0f;
        const wchar_t* end = text;
        if (!ScanFloat(end, value)) {
            return Scan::NoNumber;
        }
        used = int(end - text);
        if (!std::isfinite(value)) {
            return Scan::NotHeld;
        }
        *field = value;
        return Scan::Stored;
    }

    Scan operator()(int32_t* field) const
    {
        long value = 0;
        if (std::swscanf(text, L"%ld%n", &value, &used) != 1) {
            return Scan::NoNumber;
        }
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
            return Scan::NotHeld;
        }
        *field = static_cast<int32_t>(value);
        return Scan::Stored;
    }
};

enum class Stop { Completed, Key, Comma, NoNumber, NotHeld };

// How far a line was matched: the fields stored, and where and why the matching stopped.
struct LineMatch {
    size_t stored = 0;
    Stop stop = Stop::Completed;
    const wchar_t* at = nullptr;
    int length = 0;  // the characters read for the last number
};

// Converts the line's values in order and stops at the first that does not match;
// values converted before that point stay stored.
LineMatch ParseLine(const wxString& line, const LineRule& rule)
{
    LineMatch match;
    const wchar_t* text = MatchKey(line.wc_str(), rule.key);
    if (text == nullptr) {
        match.stop = Stop::Key;
        return match;
    }
    for (; match.stored < rule.fields.size(); ++match.stored) {
        match.at = text;
        if (match.stored > 0) {
            if (*text != L',') {
                match.stop = Stop::Comma;
                return match;
            }
            ++text;
            match.at = text;
        }
        const Scan scan = std::visit(ScanInto{text, match.length}, rule.fields[match.stored]);
        if (scan != Scan::Stored) {
            match.stop = scan == Scan::NoNumber ? Stop::NoNumber : Stop::NotHeld;
            return match;
        }
        text += match.length;
    }
    return match;
}

wxString FieldName(const LineRule& rule, size_t k)
{
    return rule.fields.size() == 1 ? wxString(rule.key) : wxString::Format("%s[%zu]", rule.key, k);
}

// "gun_times[1], gun_times[2] keep their values"
wxString KeptFields(const LineRule& rule, size_t first)
{
    wxString names;
    for (size_t k = first; k < rule.fields.size(); ++k) {
        names += (k > first ? ", " : "") + FieldName(rule, k);
    }
    return names + (first + 1 == rule.fields.size() ? " keeps its value" : " keep their values");
}

// The text where matching stopped, quoted and cut short.
wxString Found(const wchar_t* at)
{
    constexpr size_t kShown = 16;
    const wxString text(at);
    if (text.empty()) {
        return "the end of the line";
    }
    return "\"" + text.Left(kShown) + (text.length() > kShown ? "...\"" : "\"");
}

// "; "laser_life=" belongs on line 4" when the line starts with the key of another line.
wxString KeyOfAnotherLine(const wxString& line, const std::vector<LineRule>& rules)
{
    for (size_t k = 0; k < rules.size(); ++k) {
        if (MatchKey(line.wc_str(), rules[k].key) != nullptr) {
            return wxString::Format("; \"%s=\" belongs on line %zu", rules[k].key, k + kFirstValueLine);
        }
    }
    return wxString();
}

wxString Describe(const LineMatch& match, const wxString& line, const LineRule& rule,
                  const std::vector<LineRule>& rules)
{
    const wxString kept = KeptFields(rule, match.stored);
    switch (match.stop) {
        case Stop::Key:
            return wxString::Format("the line does not start with \"%s=\"%s: %s", rule.key,
                                    KeyOfAnotherLine(line, rules), kept);
        case Stop::Comma:
            return wxString::Format("no \",\" right after %s (found %s): %s", FieldName(rule, match.stored - 1),
                                    Found(match.at), kept);
        case Stop::NoNumber:
            return wxString::Format("no number for %s (found %s): %s", FieldName(rule, match.stored),
                                    Found(match.at), kept);
        case Stop::NotHeld:
            return wxString::Format("%s cannot hold %s: %s", FieldName(rule, match.stored),
                                    wxString(match.at, size_t(match.length)).Strip(wxString::leading), kept);
        case Stop::Completed:
            break;
    }
    return wxString();
}

// "the file ends before line 14: AI_pilot_anticipation and AI_pilot_reaction keep what they held"
wxString FileEndsBefore(const std::vector<LineRule>& rules, size_t first)
{
    wxString keys;
    for (size_t k = first; k < rules.size(); ++k) {
        keys += (k == first ? "" : k + 1 == rules.size() ? " and " : ", ") + wxString(rules[k].key);
    }
    return wxString::Format("the file ends before line %zu: %s %s", first + kFirstValueLine, keys,
                            first + 1 == rules.size() ? "keeps what it held" : "keep what they held");
}

// A line the file does not have counts as empty.
wxString LineAt(const wxArrayString& lines, size_t index)
{
    return index < lines.size() ? lines[index] : wxString();
}

void Tell(const ParamFileReport& report, int lineNumber, const wxString& problem)
{
    if (report) {
        report(lineNumber, problem);
    }
}

}  // namespace

int ParamFileLineOf(const wxString& key)
{
    GameParameters unused;
    const std::vector<LineRule> rules = LineRules(unused);
    for (size_t k = 0; k < rules.size(); ++k) {
        if (key == rules[k].key) {
            return int(k + kFirstValueLine);
        }
    }
    return 0;
}

void StoreMissingFileDefaults(GameParameters& params)
{
    const GameParameters defaults;
    const float keptLb = params.ship_lb[3];
    const float keptHb = params.ship_hb[3];
    params = defaults;
    params.ship_lb[3] = keptLb;
    params.ship_hb[3] = keptHb;
}

ParamFileStatus ParseGameParameterLines(const wxArrayString& lines, GameParameters& params,
                                        const ParamFileReport& report)
{
    const CLocaleScope cLocale;
    const wxString firstLine = LineAt(lines, 0);
    const wchar_t* versionText = MatchKey(firstLine.wc_str(), L"paramversion");
    float version = 0.0f;
    if (versionText == nullptr || !ScanFloat(versionText, version)) {
        Tell(report, 1, "no version: the first line must be \"paramversion=1\"; nothing is read");
        return ParamFileStatus::NoVersion;
    }
    if (version != 1.0f) {
        Tell(report, 1, wxString::Format("version %g: only version 1 is read; nothing is", version));
        return ParamFileStatus::OtherVersion;
    }
    const std::vector<LineRule> rules = LineRules(params);
    for (size_t k = 0; k < rules.size(); ++k) {
        const size_t index = k + kFirstValueLine - 1;
        if (index >= lines.size()) {
            Tell(report, int(index + 1), FileEndsBefore(rules, k));
            break;  // the missing lines count as empty: they assign nothing
        }
        const LineMatch match = ParseLine(lines[index], rules[k]);
        if (match.stop != Stop::Completed) {
            Tell(report, int(index + 1), Describe(match, lines[index], rules[k], rules));
        }
    }
    return ParamFileStatus::Loaded;
}

ParamFileStatus ReadGameParameters(const wxString& path, GameParameters& params, const ParamFileReport& report)
{
    TextLines file;
    const wxString unopenable = file.Open(path, kMaxParamFileBytes);
    if (!unopenable.empty()) {
        Tell(report, 0, "cannot be opened (" + unopenable + "): the built-in values are used");
        StoreMissingFileDefaults(params);
        return ParamFileStatus::NotOpened;
    }
    wxArrayString lines;
    wxString line;
    while (lines.size() < kParamFileLines && file.Next(line)) {
        lines.Add(line);
    }
    return ParseGameParameterLines(lines, params, report);
}
