#pragma once
// The one error a bad data file raises: unreadable, not JSON, or a field that is missing or of the
// wrong kind. The message is meant for the person who edits the file, so it always starts with the
// file's name and then says where and what, for example
//   data/balance.json: field 'LevelUpXPRequiered[3]': expected a positive integer, got -5
//   data/shops.json: parse error at line 4, column 12: syntax error while parsing object ...
// Catch it where a load can be refused (start-up, a tool) and show what() as it is.
#include <stdexcept>

namespace engine {

class DataFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
