#pragma once

#include <cstddef>
#include <cstdint>

#include "recording/record_line.h"

// The position frame of the position unit and the record fields it feeds.
//
// Payload (after unstuffing), 34 bytes or more; multi-byte values are
// little-endian:
//
//   offset  type      content                                  record field
//   0       char      '6' (identifier)                         –
//   1       char      '1' (position reply)                     –
//   2       –         not used                                 –
//   3..6    int32     first coordinate, 1/256 arc-second       22 (deg×100+min), 23 (1/100 ″)
//   7..10   int32     second coordinate, 1/256 arc-second      20 (deg×100+min), 21 (1/100 ″)
//   11..12  int16     value as is                              19  "%+6d"
//   13..14  uint16    value as is                              17  "%6d"
//   15..16  uint16    heading, 65536 = full circle             18  tenths of a degree
//   17..18  uint16    value as is                              24  "%6d"
//   19..20  uint16    heading, 65536 = full circle             25  tenths of a degree
//   21..30  –         not used                                 –
//   31      int8      value as is                              26  "%6d"
//   32      int8      value as is                              27  "%6d"
//   last    byte      check character (offset 33 in a 34-byte payload)
//
// What each field means (latitude, longitude, altitude, vehicle speed,
// vehicle heading, magnetic heading Y and X …) is set by the channel table.
// Field f (17..27) sits at column 113 + 7 × (f − 17) of the line, six
// characters wide, followed by its comma.

namespace tav {

inline constexpr std::size_t kPositionPayloadLength = 34;
inline constexpr int kFirstPositionField = 17;
inline constexpr int kLastPositionField = 27;

// Column of record field f (17..27) in a line with a four-digit-year stamp.
inline constexpr int PositionFieldColumn(int field) { return 113 + 7 * (field - 17); }

// A coordinate in 1/256 arc-second as its two record fields.
struct CoordinateFields {
    int32_t whole = 0;    // degrees × 100 + minutes
    int32_t seconds = 0;  // hundredths of an arc-second, rounded
};
CoordinateFields DecodeCoordinate(int32_t value);

// A heading of 65536 to the full circle in tenths of a degree, rounded down.
int32_t HeadingTenths(uint16_t value);

// Writes the fields of a position payload into the line. False, and the line
// unchanged, when the payload is too short or not a position reply ("61").
bool ApplyPositionPayload(const uint8_t* payload, std::size_t length, RecordLine& line);

// Blanks fields 17..27 (missing values): the unit has gone quiet.
void BlankPositionFields(RecordLine& line);

}  // namespace tav
