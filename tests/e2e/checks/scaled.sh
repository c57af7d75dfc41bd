# Whole-program checks of the window at twice its size on a high-density screen (sourced by
# checks.sh).
# shellcheck shell=bash
# shellcheck source=tests/e2e/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../harness.sh"

blocks_are_whole() {
    # Halved and doubled again by sampling, a picture of whole 2 x 2 blocks comes back the same.
    convert "$1" -sample 50% -sample 200% "$e2e_dir/blocks.png"
    [ "$(e2e_differing_pixels "$1" "$e2e_dir/blocks.png")" = 0 ]
}

# The desktop asks for double size by its text resolution, 192 dots per inch: the X resource
# Xft.dpi for the X11 program; under Wine the prefix's LogPixels, the DPI Wine gives every monitor.
ask_for_192_dpi() {
    if e2e_build_is wine; then
        e2e_wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null
    else
        echo 'Xft.dpi: 192' | xrdb -merge
    fi
}

# The ordinary window's first picture, for comparison: the program at scale 1, once its window shows
# the picture composed from the window pictures; kept as single.png. scaled_learn_single <form>
scaled_learn_single() {
    e2e_start_env PELZUNY_SCALE=1
    e2e_await_first_picture "$1"
    cp "$E2E_SHOT" "$e2e_dir/single.png"
    e2e_close
}

# Whether the doubled window (on screen at x y, width by height) shows every pixel of single.png as
# a whole 2 x 2 block; what it showed instead goes to E2E_LAST_SEEN. doubles_single <x> <y> <w> <h>
doubles_single() {
    e2e_screenshot "$e2e_dir/double.png" "$3" "$4" "$1" "$2"
    if ! blocks_are_whole "$e2e_dir/double.png"; then
        E2E_LAST_SEEN="pixels that are not whole 2 x 2 blocks"
        return 1
    fi
    convert "$e2e_dir/double.png" -sample 50% "$e2e_dir/halved.png"
    local differing
    differing=$(e2e_differing_pixels "$e2e_dir/single.png" "$e2e_dir/halved.png")
    E2E_LAST_SEEN="halved, the first picture differs from the ordinary one in $differing pixels"
    [ "$differing" = 0 ]
}

# Starts the program asking for double size one way (dpi, gdk or own): the window is 1438 x 1078,
# centred, and shows the ordinary window's first picture doubled.
scaled_start_doubled() {
    local setting=()
    case $1 in
        dpi) ask_for_192_dpi ;;
        gdk) setting=(GDK_SCALE=2) ;;
        own) setting=(PELZUNY_SCALE=2) ;;
        *) e2e_fail "no way \"$1\" to ask for double size" ;;
    esac
    e2e_start_env "${setting[@]}"
    local x y w h
    read -r x y w h < <(e2e_geometry)
    e2e_note "window ${w}x$h at $x,$y"
    [ "$w $h" = "1438 1078" ] || e2e_fail "the window is ${w}x$h, not 1438x1078"
    [ "$x $y" = "$(((2880 - 1438) / 2)) $(((1800 - 1078) / 2))" ] || e2e_fail "the window is not centred: $x,$y"
    e2e_wait_for "the ordinary window's first picture in whole 2 x 2 blocks" "$E2E_TIMEOUT" \
        doubles_single "$x" "$y" "$w" "$h"
}

# The close hot spot's tooltip, drawn at twice its size too.
scaled_expect_tooltip() {
    e2e_await_close_tooltip
    local tx ty tw th
    read -r tx ty tw th < <(e2e_geometry_of "$E2E_POPUP")
    e2e_note "tooltip ${tw}x$th at $tx,$ty"
    [[ $((tw % 2)) = 0 && $((th % 2)) = 0 && "$th" -ge 24 ]] || e2e_fail "the tooltip is ${tw}x$th"
    e2e_screenshot "$e2e_dir/tooltip.png" "$tw" "$th" "$tx" "$ty"
    blocks_are_whole "$e2e_dir/tooltip.png" || e2e_fail "the tooltip's pixels are not whole 2 x 2 blocks"
    e2e_park_pointer
    e2e_wait_for "the tooltip to go" "$E2E_TIMEOUT" e2e_popup_gone
}

# The strip drag keeps the window under the pointer, in screen pixels.
scaled_expect_strip_drag() {
    e2e_start_steady_strip_drag
    local dx dy
    read -r dx dy <<<"$E2E_OFFSET"
    xdotool mousemove --sync 1500 700
    e2e_wait_for "the window to keep offset $dx,$dy at 1500,700" 15 e2e_offset_is "$dx" "$dy"
    xdotool mouseup 1
    sleep 0.05
}

# checks.sh scaled <program> <board picture> <the window pictures, assets/form> dpi|gdk|own: a
# 2880 x 1800 screen whose desktop asks for double size by 192 dots per inch (dpi) or GDK_SCALE=2
# (gdk), or the program's own setting PELZUNY_SCALE=2 (own). The window is 1438 x 1078 and shows
# every pixel of the ordinary window as a 2 x 2 block; clicks, the strip drag, the tooltip and the
# close hot spot work in the window's own pixels.
check_scaled() {
    E2E_BOARD_PICTURE=${1:?the board picture, assets/rcdata/TloPlansza.jpg}
    local form=${2:?the folder of the window pictures, assets/form} how=${3:?dpi, gdk or own}
    if [ "$how" = gdk ] && ! e2e_build_is sdl; then
        e2e_skip "GDK_SCALE is a setting of X11 desktops: the Windows program's scale comes from the monitor's DPI or PELZUNY_SCALE"
    fi
    E2E_SCREEN_WIDTH=2880 E2E_SCREEN_HEIGHT=1800
    e2e_start_x
    e2e_park_pointer
    scaled_learn_single "$form"
    scaled_start_doubled "$how"

    # A glider placed by clicks, stepped on screen.
    E2E_SCALE=2
    e2e_learn_status rules
    e2e_show_board
    local glider="19,4 18,5 18,6 19,6 20,6" cell
    for cell in $glider; do e2e_click_cell "$cell"; done
    e2e_expect_board "$(e2e_life "$glider" 0)"
    e2e_expect_generations "$(e2e_life "$glider" 0)" 4

    scaled_expect_tooltip
    scaled_expect_strip_drag
    e2e_close
}

# At 192 dots per inch on a 1280 x 1024 screen the doubled window would not fit: it stays 719 x 539.
# checks.sh scaled_fit <program>
check_scaled_fit() {
    e2e_start_x
    ask_for_192_dpi
    e2e_start
    local x y w h
    read -r x y w h < <(e2e_geometry)
    [ "$w $h" = "719 539" ] || e2e_fail "on a 1280 x 1024 screen the window is ${w}x$h"
    e2e_close
}

# Prints the lines the program has warned with so far ("Pelzuny: ..." on standard error).
warnings_said() { grep '^Pelzuny: ' "$e2e_dir/program.err" || true; }

# Starts the program with the given environment changes on the 2880 x 1800 screen and expects the
# window at the given width and the given number of warnings naming PELZUNY_SCALE.
expect_scale_setting() {
    local what=$1 width=$2 warnings=$3
    shift 3
    e2e_start_env "$@"
    local x y w h
    read -r x y w h < <(e2e_geometry)
    E2E_SCALE=$((w / 719))
    e2e_close
    E2E_SCALE=1
    local said
    said=$(warnings_said)
    [ "$w" = "$width" ] || e2e_fail "$what: the window is ${w}x$h, not $width wide"
    [ "$(grep -c 'PELZUNY_SCALE' <<<"$said")" = "$warnings" ] \
        || e2e_fail "$what: $warnings warning(s) about PELZUNY_SCALE expected, the program said: ${said:-nothing}"
    e2e_note "$what: ${w}x$h, said: ${said:-nothing}"
}

# An empty PELZUNY_SCALE is not set, as every empty setting: the next source decides, with no
# warning; a bad value is warned about once and skipped. The desktop asks for double size by its
# DPI (192). checks.sh scale_setting <program>
check_scale_setting() {
    E2E_SCREEN_WIDTH=2880 E2E_SCREEN_HEIGHT=1800
    e2e_start_x
    e2e_park_pointer
    ask_for_192_dpi
    expect_scale_setting "PELZUNY_SCALE empty" 1438 0 PELZUNY_SCALE=
    expect_scale_setting "PELZUNY_SCALE=x" 1438 1 PELZUNY_SCALE=x
    expect_scale_setting "PELZUNY_SCALE=1" 719 0 PELZUNY_SCALE=1
}
