/*
 * Samples the session's progress on a grid of game time and saves the rows as CSV. Tick and Finish
 * decide when a row is due; TakeSample builds it from the world and the tally and moves the next
 * due time on. Write puts the rows gathered so far through WriteTimelineCsv.
 */
#include "app/RunTimeline.h"

#include <cmath>
#include <fstream>
#include <ostream>

#include <fmt/format.h>

#include "app/SessionTally.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/economy/PlayerStats.h"
#include "game/scene/GameController.h"
#include "game/world/Map.h"
#include "game/world/Player.h"
#include "game/world/ShopManager.h"

namespace farmshop {

void WriteTimelineCsv(std::ostream& out, const std::vector<TimelineSample>& samples) {
    out << "game_seconds,level,cash,gems,shops_built,items_sold,customers_served\n";
    for (const TimelineSample& row : samples) {
        out << fmt::format("{:.2f},{},{},{},{},{},{}\n", row.gameSeconds, row.level, row.cash,
                           row.gems, row.shopsBuilt, row.itemsSold, row.customersServed);
    }
}

// The world and the tally are held by reference and must outlive this object. The interval must be
// above zero, as TakeSample divides by it.
RunTimeline::RunTimeline(engine::World& world, const SessionTally& tally, double intervalSeconds)
    : _world(world), _tally(tally), _intervalSeconds(intervalSeconds) {}

void RunTimeline::Tick() {
    // The due time starts at 0 and moves only when a row is taken, so frames before the session is
    // ready simply try again.
    if (_world.GetTime().GameTime() >= _nextSeconds) {
        TakeSample();
    }
}

void RunTimeline::Finish() {
    const double now = _world.GetTime().GameTime();
    // Avoids a second row for the same moment when Tick has already sampled this frame.
    if (_samples.empty() || _samples.back().gameSeconds < now) {
        TakeSample();
    }
}

void RunTimeline::TakeSample() {
    const GameController* session = _world.FindFirstObjectByType<GameController>(true);
    const Player* player = session && session->Initialized() ? session->GetPlayer() : nullptr;
    if (!player) {
        return;
    }
    // With an interval of 10 and a frame at 23.4, floor gives 2 and the next row is due at 30. A
    // jump from 9 to 23.4 thus yields one row, not two.
    const double now = _world.GetTime().GameTime();
    // On the grid of whole intervals, however far the frame that crossed it went past.
    _nextSeconds = (std::floor(now / _intervalSeconds) + 1.0) * _intervalSeconds;
    TimelineSample sample{.gameSeconds = now,
                          .level = player->Stats().Level(),
                          .cash = player->Stats().Cash(),
                          .gems = player->Stats().PremiumCurrency(),
                          .itemsSold = _tally.ItemsSold(),
                          .customersServed = _tally.CustomersServed()};
    if (const Map* map = session->GetMap()) {
        for (const auto& shop : map->Shops()) {
            sample.shopsBuilt += shop.Get() && shop.Get()->Built() ? 1 : 0;
        }
    }
    _samples.push_back(sample);
}

bool RunTimeline::Write(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::trunc);
    WriteTimelineCsv(out, _samples);
    out.close();
    if (!out) {
        engine::Log::Error("Couldn't write the timeline to '{}'", file.string());
        return false;
    }
    return true;
}

}  // namespace farmshop
