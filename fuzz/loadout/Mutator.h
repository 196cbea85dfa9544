/*
 * Starts from a copy of one seed, or from an empty string when there are none, and puts it through
 * one to eight random edits. Each edit ends by cutting the string to at most 70000 bytes. Every
 * choice draws from the one generator, so a result depends on the seed, the list given and the
 * calls made before it.
 */
#pragma once
// Seeded mutations of loadout files for the fuzz driver and the test smoke run: byte flips,
// cuts, repeats, splices and JSON-ish tokens (brackets, quotes, signs, huge numbers) at random
// places, so the reader meets broken, deep, long and oddly typed files.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace loadout_fuzz {

class Mutator {
 public:
  explicit Mutator(std::uint64_t seed) : rng_(seed) {}

  std::string Mutate(const std::vector<std::string>& seeds) {
    std::string s = seeds.empty() ? std::string() : seeds[Pick(seeds.size())];
    const int steps = 1 + static_cast<int>(Pick(8));
    for (int i = 0; i < steps; ++i) Step(s, seeds);
    return s;
  }

 private:
  // Gives an index from 0 to n - 1. Zero is handled first because n - 1 would wrap round to the
  // largest size.
  std::size_t Pick(std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }

  void Step(std::string& s, const std::vector<std::string>& seeds) {
    static const char* const kTokens[] = {"[",
                                          "]",
                                          "{",
                                          "}",
                                          "\"",
                                          ",",
                                          ":",
                                          "-",
                                          "0",
                                          "-1",
                                          "-5",
                                          "2147483647",
                                          "2147483648",
                                          "-2147483649",
                                          "1099511627776",
                                          "1e9",
                                          "1.5",
                                          "null",
                                          "true",
                                          "\"Slots\":",
                                          "\"selectedModules\":[",
                                          "\"selectedVehicleIndex\":",
                                          "\"selectedSlotIndex\":",
                                          "\xEF\xBB\xBF",
                                          "\xC3\x28",
                                          "\\u0000",
                                          " "};
    // One past the last byte is allowed, so an insert can append and a cut can keep the whole
    // string.
    const std::size_t at = Pick(s.size() + 1);
    switch (Pick(7)) {
      case 0:
        // Flips a single bit: a pick of 3 gives the mask 8, which turns '0' (0x30) into '8'
        // (0x38).
        if (!s.empty()) s[Pick(s.size())] ^= static_cast<char>(1u << Pick(8));
        break;
      case 1:
        // The count may run past the end, where erase stops: in 10 bytes, 5 from index 8 removes
        // 2.
        if (!s.empty()) s.erase(Pick(s.size()), 1 + Pick(16));
        break;
      case 2:
        s.insert(at, kTokens[Pick(sizeof kTokens / sizeof kTokens[0])]);
        break;
      case 3: {  // repeat a piece, which nests brackets deeper or makes lists long
        if (s.empty()) break;
        const std::size_t from = Pick(s.size());
        const std::string piece = s.substr(from, 1 + Pick(32));
        // With pieces of at most 32 bytes and at most 64 repeats, one step adds at most 2048
        // bytes.
        const std::size_t times = 1 + Pick(64);
        std::string run;
        for (std::size_t i = 0; i < times && run.size() < 70000; ++i) run += piece;
        s.insert(at, run);
        break;
      }
      case 4:
        if (!seeds.empty()) {
          const std::string& other = seeds[Pick(seeds.size())];
          // Joins the head of this string to the tail of a seed. Either part may be empty, and the
          // seed may be the one it began from.
          s = s.substr(0, at) + other.substr(Pick(other.size() + 1));
        }
        break;
      case 5:
        s.resize(at);
        break;
      default:
        s.insert(at, 1, static_cast<char>(Pick(256)));
        break;
    }
    if (s.size() > 70000) s.resize(70000);
  }

  std::mt19937_64 rng_;
};

}  // namespace loadout_fuzz
