#pragma once
// RecordRepairs: what a restore corrects in one saved record whose values are out of range or
// cannot be used. Each correction is noted as it is made, and Report logs them all as one warning
// that names the record, so a hostile save logs one line per record, not one per value.
//
//   RecordRepairs repairs("player stats");
//   _cash = repairs.Clamped("Cash", data.Get("Cash", 0), 0, MaxAmount);
//   if (dropped > 0) repairs.Note(fmt::format("items of other types dropped: {}", dropped));
//   repairs.Report();
//
// Saved text in a note goes through engine::Log::Clipped first.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace farmshop {

class RecordRepairs {
public:
    explicit RecordRepairs(std::string record) : _record(std::move(record)) {}

    // The value within [min, max]; a value outside is noted with what replaced it.
    int Clamped(std::string_view field, int value, int min, int max);
    void Note(std::string text) { _notes.push_back(std::move(text)); }
    // One warning listing the notes; nothing when the record needed none.
    void Report() const;

private:
    std::string _record;
    std::vector<std::string> _notes;
};

}  // namespace farmshop
