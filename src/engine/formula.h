// Formula: the pair exchange of the swap transform and its checksum.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zelmar::engine {

// Takes the piece s = the first num_bytes bytes of `simvol` (all of it when
// shorter; none when num_bytes < 1) and writes into the front of `out` the
// piece with the bytes at piece positions 1 and 2, 3 and 4, ... exchanged;
// an odd last byte stays in place. Adds the piece's byte values (0-255) to
// `crc_sum`, except for a piece shorter than 2 bytes, which is copied
// unchanged and adds nothing. Encoding (type_work 0) and decoding (1) do the
// same exchange, which is its own inverse.
//
// Returns the piece length. `out` must hold at least that many bytes (a
// shorter `out` limits the piece); it may be the very memory of `simvol`
// (the piece is then transformed in place) but must not otherwise overlap
// it. Allocates nothing and cannot fail.
std::size_t Formula(std::string_view simvol, std::int32_t num_bytes, std::int16_t type_work,
                    double& crc_sum, std::span<char> out);

// The same, returning the transformed piece as a new string.
std::string Formula(std::string_view simvol, std::int32_t num_bytes, std::int16_t type_work,
                    double& crc_sum);

}  // namespace zelmar::engine
