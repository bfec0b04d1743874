#pragma once
// Plays the session scripts of sim/scripts as `arhome-sim --script` does, reads the
// timeline they print (the lines that hold a text, and how often it stands there), and
// says why a script is refused.

#include <cstddef>
#include <string>
#include <vector>

namespace arhome {

// Plays sim/scripts/<file> (in `scene` when given, else in the script's own) and returns
// its timeline; a script that cannot be read or run fails the test.
std::string Play(const std::string& file, const std::string& scene = {});

// The lines of the timeline that contain `part`, in order, without their line ends.
std::vector<std::string> Lines(const std::string& timeline, const std::string& part);

bool Has(const std::string& timeline, const std::string& part);

// Expects each of `lines` to stand in the timeline.
void ExpectAll(const std::string& timeline, const std::vector<std::string>& lines);

// How often `part` stands in the timeline, counted without overlaps.
std::size_t Count(const std::string& timeline, const std::string& part);

// The message a script is refused with; a script that is accepted fails the test.
std::string Refusal(const std::string& scriptText);

}  // namespace arhome
