/*
 * Carries one series of games in the world's Party state and mirrors it to the preferences.
 * LoadKeptSeries restores a stored one, StartSeries or ContinueSeries puts it in play,
 * RecordSeriesGame counts a result, and AfterGame names the scene that follows. The entry is
 * rewritten at the start and after a counted game, so a run that ends in between goes on from the
 * last counted result.
 */
#include "shell/Party.h"

#include "engine/run/Engine.h"
#include "shell/ComputerPlayer.h"
#include "shell/MenuPanel.h"

namespace shell {

namespace {

void Keep(const Series& series) {
    engine::Engine::Get().prefs.SetString(kPartyKey, series.finished() ? "" : series.Save());
}

}  // namespace

Party& PartyOf(engine::World& world) {
    return world.State<Party>();
}

void LoadKeptSeries(engine::World& world) {
    Party& party = PartyOf(world);
    if (party.loaded) return;
    // Set before the entry is read, so one that fails to load is not tried and logged again.
    party.loaded = true;
    const auto& prefs = engine::Engine::Get().prefs;
    if (!prefs.HasKey(kPartyKey)) return;
    const std::string text = prefs.GetString(kPartyKey);
    if (text.empty()) return;
    std::string why;
    std::optional<Series> kept = Series::Load(text, why);
    if (!kept) {
        engine::Log("the kept party is left out: " + why);
        return;
    }
    party.series = *kept;
}

Scene StartSeries(engine::World& world, int length) {
    auto& engine = engine::Engine::Get();
    Party& party = PartyOf(world);
    // Counts the entry as read, so that a later LoadKeptSeries cannot replace the new series with
    // a stored one.
    party.loaded = true;
    party.series.Start(length, engine.random);
    party.inPlay = true;
    engine.trace.Event("series", "start " + std::to_string(party.series.length()));
    Keep(party.series);
    return *party.series.next();
}

void ContinueSeries(engine::World& world) {
    Party& party = PartyOf(world);
    if (party.series.active() && party.series.next()) party.inPlay = true;
}

bool InSeries(engine::World& world, Scene game) {
    const Party& party = PartyOf(world);
    // An empty next() equals no scene, so a series without a game left gives false.
    return party.inPlay && party.series.next() == game;
}

void RecordSeriesGame(engine::World& world, const std::string& winner, const std::string& left,
                      const std::string& right) {
    auto& engine = engine::Engine::Get();
    Party& party = PartyOf(world);
    // A game chosen on its own does not count, even while a kept series waits to be continued.
    if (!party.inPlay) return;
    Series& series = party.series;
    series.Record(OutcomeOf(winner), left, right, engine.random);
    engine.trace.Event("series", "tally " + std::to_string(series.Wins(Side::Left)) + " " +
                                     std::to_string(series.Wins(Side::Right)));
    if (const std::optional<Side> champion = series.Champion())
        engine.trace.Event("series", std::string("winner ") + SideName(*champion));
    Keep(series);
}

void LeaveSeries(engine::World& world) {
    Party& party = PartyOf(world);
    party.series.Clear();
    party.inPlay = false;
    engine::Engine::Get().prefs.SetString(kPartyKey, "");
}

Scene AfterGame(engine::World& world) {
    // Relies on RecordSeriesGame having run first, as the game just played may be the one that
    // finishes the series.
    return PartyOf(world).series.finished() ? Scene::Champion : Scene::Tally;
}

void AutoPress::Update() {
    const bool ready = !panel || ShownAt(panel);
    // The time starts over whenever the panel is away, so the wait has to pass without a break:
    // 1.5 seconds are about 75 frames of 0.02.
    shown_ = ready ? shown_ + engine::Engine::Get().time.unscaledDeltaTime : 0;
    if (shown_ < seconds) return;
    PushButton(engine::InputEvent::Kind::Click, button);
    // Again a while later, should the first press have found the button still covered.
    shown_ = 0;
}

}  // namespace shell
