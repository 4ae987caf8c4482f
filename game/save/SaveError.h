#pragma once
// The errors of reading save data. A damaged or foreign save string raises one of them from
// DataSerializer::Deserialize or DataContainer::FromString; a caller that wants to recover from a
// damaged save (start fresh, report it) catches SaveError.
//
//   try { stats.Deserialize(DataContainer::FromString(text)); }
//   catch (const SaveError& error) { Log::Error(error.what()); }
//
// SaveFormatError: the bytes or text do not follow the save format (truncated data, unknown tag,
// bad Base64, a date text that does not parse). SaveTypeError: well-formed data holds a value of
// another kind than the reader needs (the record is not a map, a key is not text, a list read finds
// a number). Writing has its own error, SerializationException in DataSerializer.h.
#include <stdexcept>

namespace farmshop {

class SaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SaveFormatError : public SaveError {
public:
    using SaveError::SaveError;
};

class SaveTypeError : public SaveError {
public:
    using SaveError::SaveError;
};

}  // namespace farmshop
