// round_start.cpp -- a new round in the game view, set up as the New Game dialog sets one up
#include "tools/harness/round_start.h"

#include "view/tu_t_form_area.h"

void StartRound(TuTFormArea& view, int ships, int minutes, int playerKind, const GameParameters& params)
{
    NewGameSettings settings;
    settings.shipCount = ships;
    settings.timeMinutes = minutes;
    settings.playerKind = playerKind;
    view.StartNewGame(settings, params);
}
