// message_box_catcher.h -- answers message boxes without showing them, keeps what each said, reads scores
#pragma once

#include <wx/modalhook.h>
#include <wx/string.h>

#include <functional>
#include <vector>

class wxWindow;

// What a message box showed, and over which window.
struct CaughtBox {
    wxString caption;
    wxString message;
    long style = 0;
    wxWindow* parent = nullptr;
};

// While alive, every message box is answered OK at once, before it shows, and kept in order; `whileOpen` runs
// while each is up. Other dialogs go on to the other hooks. Hooks registered later come first: inside
// wxTEST_DIALOG, make the catcher in the code the macro runs.
class MessageBoxCatcher : public wxModalDialogHook {
public:
    explicit MessageBoxCatcher(std::function<void(const CaughtBox&)> whileOpen = {});
    ~MessageBoxCatcher() override { Unregister(); }
    MessageBoxCatcher(const MessageBoxCatcher&) = delete;
    MessageBoxCatcher& operator=(const MessageBoxCatcher&) = delete;

    const std::vector<CaughtBox>& Boxes() const { return m_boxes; }
    int Count() const { return static_cast<int>(m_boxes.size()); }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}

private:
    std::function<void(const CaughtBox&)> m_whileOpen;
    std::vector<CaughtBox> m_boxes;
};

// The message boxes that `action` shows, each answered OK; a box shown after it returns is not caught.
std::vector<CaughtBox> BoxesShownBy(const std::function<void()>& action);

// One line of the end-of-round box: the ship it names (0 for the player's "Your Score") and its kills.
struct ScoreLine {
    int ship = 0;
    int kills = 0;
};

struct Scores {
    std::vector<ScoreLine> lines;  // in the box's order
    int TotalKills() const;
};

// The end-of-round box's "Your Score  N ships destroyed" and "AI Ship i N ships destroyed" lines, read with their
// own words and spacing; a line in other words is left out.
Scores ReadScores(const wxString& text);
