#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// The one way the commands turn JSON into text, so that the pieces of a document printed one at
// a time (CFindingsJson, CFindingsSarif) read as the whole document dumped at once.

/// Ordered, so that the keys come in the order they were given.
using Json = nlohmann::ordered_json;

/// `json` dumped with an indent of 2 and a line feed at its end.
std::string Dumped(const Json& json);

/// `json` dumped as Dumped does, without the line feed at its end, each of its lines after the
/// first indented by `indent` more: the text of it as an item of an array at that depth.
std::string DumpedAt(const Json& json, std::string_view indent);
