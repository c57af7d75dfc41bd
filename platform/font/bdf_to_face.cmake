# Turns a BDF bitmap font into a C++ source holding its glyph table (platform/font/BitmapFace.h), so
# that the program draws its face from data compiled in and reads no font file. Run at build time:
#
#   cmake -DBDF=<face.bdf> -DOUTPUT=<face.cpp> -DFUNCTION=<name> -P bdf_to_face.cmake
#
# FUNCTION names the function that returns the face. Only what a strike of a bitmap face needs is
# read: FONT_ASCENT, FONT_DESCENT, DEFAULT_CHAR, and per glyph ENCODING, DWIDTH, BBX and BITMAP. A
# glyph without an encoding (ENCODING -1) is skipped. A face without ascent, descent or a glyph for
# its default character, a code point twice, or a bitmap of the wrong size stops the build.
cmake_minimum_required(VERSION 3.25)

foreach(argument BDF OUTPUT FUNCTION)
  if(NOT DEFINED ${argument})
    message(FATAL_ERROR "bdf_to_face.cmake: -D${argument}=... is missing")
  endif()
endforeach()

file(READ "${BDF}" text)
# Semicolons and square brackets would split or join CMake's list items; no field read here has any.
string(REGEX REPLACE "[][;\r]" " " text "${text}")
string(REPLACE "\n" ";" lines "${text}")

function(fail message)
  message(FATAL_ERROR "${BDF}: ${message}")
endfunction()

set(ascent "")
set(descent "")
set(default_char "")
set(in_bitmap FALSE)
set(bits "")          # the C++ initialisers of every glyph's rows, in the file's order
set(bit_count 0)      # bytes in bits so far
set(glyphs "")        # "<code point padded to 7 digits>|<initialiser>" for each glyph
set(codes "")

foreach(line IN LISTS lines)
  string(STRIP "${line}" line)
  if(in_bitmap)
    if(line STREQUAL "ENDCHAR")
      if(NOT rows_left EQUAL 0)
        fail("glyph ${code} has ${rows_left} bitmap rows missing")
      endif()
      set(in_bitmap FALSE)
      if(code GREATER_EQUAL 0)
        if(code IN_LIST codes)
          fail("code point ${code} has two glyphs")
        endif()
        list(APPEND codes ${code})
        string(LENGTH "${code}" digits)
        math(EXPR padding "7 - ${digits}")
        string(REPEAT "0" ${padding} zeros)
        math(EXPR top "${ascent} - (${bbx_y} + ${bbx_height})")
        math(EXPR hex_code "${code}" OUTPUT_FORMAT HEXADECIMAL)
        string(SUBSTRING "${hex_code}" 2 -1 name)
        string(TOUPPER "${name}" name)
        string(LENGTH "${name}" digits)
        if(digits LESS 4)
          math(EXPR padding "4 - ${digits}")
          string(REPEAT "0" ${padding} name_zeros)
          string(PREPEND name "${name_zeros}")
        endif()
        list(APPEND glyphs "${zeros}${code}|    {${hex_code}, ${advance}, ${bbx_width}, ${bbx_height}, ${bbx_x}, ${top}, ${glyph_bits}},\n")
        string(APPEND bits "${glyph_row_bits}  // U+${name}\n")
        math(EXPR bit_count "${bit_count} + ${row_bytes} * ${bbx_height}")
      endif()
    else()
      if(rows_left EQUAL 0)
        fail("glyph ${code} has more bitmap rows than its BBX says")
      endif()
      math(EXPR digits "${row_bytes} * 2")
      string(LENGTH "${line}" length)
      if(length LESS digits OR NOT line MATCHES "^[0-9A-Fa-f]+$")
        fail("glyph ${code} has a bitmap row '${line}' that is not ${row_bytes} bytes of hexadecimal")
      endif()
      set(at 0)
      while(at LESS digits)
        string(SUBSTRING "${line}" ${at} 2 pair)
        string(TOUPPER "${pair}" pair)
        string(APPEND glyph_row_bits " 0x${pair},")
        math(EXPR at "${at} + 2")
      endwhile()
      math(EXPR rows_left "${rows_left} - 1")
    endif()
  elseif(line MATCHES "^FONT_ASCENT +(-?[0-9]+)$")
    set(ascent ${CMAKE_MATCH_1})
  elseif(line MATCHES "^FONT_DESCENT +(-?[0-9]+)$")
    set(descent ${CMAKE_MATCH_1})
  elseif(line MATCHES "^DEFAULT_CHAR +([0-9]+)$")
    set(default_char ${CMAKE_MATCH_1})
  elseif(line MATCHES "^STARTCHAR")
    set(code -1)
    set(advance "")
    set(bbx_width "")
  elseif(line MATCHES "^ENCODING +(-?[0-9]+)")
    set(code ${CMAKE_MATCH_1})
  elseif(line MATCHES "^DWIDTH +(-?[0-9]+) +(-?[0-9]+)$")
    set(advance ${CMAKE_MATCH_1})
  elseif(line MATCHES "^BBX +([0-9]+) +([0-9]+) +(-?[0-9]+) +(-?[0-9]+)$")
    set(bbx_width ${CMAKE_MATCH_1})
    set(bbx_height ${CMAKE_MATCH_2})
    set(bbx_x ${CMAKE_MATCH_3})
    set(bbx_y ${CMAKE_MATCH_4})
  elseif(line STREQUAL "BITMAP")
    if(ascent STREQUAL "" OR descent STREQUAL "")
      fail("FONT_ASCENT and FONT_DESCENT must come before the glyphs")
    endif()
    if(advance STREQUAL "" OR bbx_width STREQUAL "")
      fail("glyph ${code} has no DWIDTH or no BBX before its BITMAP")
    endif()
    math(EXPR row_bytes "(${bbx_width} + 7) / 8")
    set(rows_left ${bbx_height})
    set(glyph_bits ${bit_count})
    set(glyph_row_bits "   ")
    set(in_bitmap TRUE)
  endif()
endforeach()

if(ascent STREQUAL "" OR descent STREQUAL "")
  fail("no FONT_ASCENT or FONT_DESCENT")
endif()
if(default_char STREQUAL "")
  fail("no DEFAULT_CHAR: the face would have nothing to draw for a character it lacks")
endif()
if(NOT default_char IN_LIST codes)
  fail("no glyph for the default character ${default_char}")
endif()

list(SORT glyphs)
set(glyph_table "")
foreach(glyph IN LISTS glyphs)
  string(REGEX REPLACE "^[0-9]+\\|" "" glyph "${glyph}")
  string(APPEND glyph_table "${glyph}")
endforeach()
if(bits STREQUAL "")
  # Every glyph is blank (no bitmap rows); an array cannot be empty.
  set(bits "    0x00,\n")
endif()
math(EXPR hex_default "${default_char}" OUTPUT_FORMAT HEXADECIMAL)
get_filename_component(source_name "${BDF}" NAME)

set(content "// The glyph table of ${source_name}, generated by platform/font/bdf_to_face.cmake; do not edit.
#include \"platform/font/BitmapFace.h\"

namespace {

// Each glyph's rows, top to bottom; each row as many bytes as its width needs, leftmost pixel in
// the high bit.
constexpr std::uint8_t Bits[] = {
${bits}};

// Code point, advance, width, height, left, top, first byte in Bits; sorted by code point.
constexpr BitmapGlyph Glyphs[] = {
${glyph_table}};

constexpr BitmapFace Face{${ascent}, ${descent}, ${hex_default}, Glyphs, Bits};

}  // namespace

const BitmapFace& ${FUNCTION}() { return Face; }
")

# Rewritten only when it changes, so that a rerun does not rebuild what depends on it.
file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT "${content}" @ONLY)
