#!/usr/bin/env bash
# Drop: text dragged out of another program with the pointer and dropped on
# Parrotine, at places taken from the window's geometry, replaces the whole
# sample wherever it lands (each control, and the dialog's background), and
# the output box keeps its text. A web link dragged as browsers offer it
# (LINK_DROP_OFFERS) gives what the desktop gives (LINK_DROP_GIVES), with
# no message. Then what real programs offer (offers.tsv, the desktop's
# rows in REPLAYED_OFFERS, less those it cannot deliver), replayed: each
# gives its text, link or file's text exactly. Then files, offered as the desktop's file
# managers offer them (FILE_DROP_OFFERS): a UTF-8 file's text becomes the
# sample, and Generate trains on it as the reference generator does; a
# file that cannot be used (an empty one, a folder) gets its message box,
# closed by the keyboard, and the sample and the output stay.
source "$(dirname "$0")/journey.sh"
need_drag_source

start_main_window

# expect_boxes WHAT SAMPLE_HEX: the input box holds the sample, and the
# output box what it held. A drop has filled the box before it ends.
expect_boxes() {
    box_holds_hex "$dialog" $INPUT_BOX "$2" \
        || fail "the $1 left the sample $(focused_box_said), not '$(text_of_hex "$2")'"
    box_holds_hex "$dialog" $OUTPUT_BOX "$output_hex" \
        || fail "the $1 changed the output to $(focused_box_said)"
}

FILE_REFUSED="Cannot use the dropped file"

# drop_gives WHAT HEX PX PY SOURCE_ARGUMENT...: a drop there is taken and
# makes the whole sample those bytes, with no message; the output stays.
drop_gives() {
    local what=$1 hex=$2 px=$3 py=$4
    shift 4
    drag_and_drop "$dialog" "$px" "$py" "$@"
    [[ $DRAG_END == "ended dropped "* ]] || fail "Parrotine did not take the drop of the $what: $DRAG_END"
    expect_boxes "drop of the $what" "$hex"
    no_visible_window "$FILE_REFUSED" || fail "the drop of the $what showed '$FILE_REFUSED'"
    echo "dropped the $what ($DRAG_END): the sample is now '$(text_of_hex "$hex")'"
    sample_hex=$hex
}

# drop_replaces WHERE TEXT PX PY: text dropped there replaces the whole
# sample.
drop_replaces() { drop_gives "text on the $1" "$(hex_of_text "$2")" "$3" "$4" "$2"; }

# centre_within BOX WINDOW: the box's centre lies within the window. GTK on
# X11 and Windows place a message box over its window; sway places every
# dialog at the middle of the screen, whatever its parent (Wayland lets no
# program place its windows), which the tiled window covers.
centre_within() {
    local x y left top right bottom
    read -r x y < <(point_in_window "$1" 50 50)
    read -r left top < <(point_in_window "$2" 0 0)
    read -r right bottom < <(point_in_window "$2" 100 100)
    ((left <= x && x <= right && top <= y && y <= bottom))
}

# drop_is_refused WHAT OFFER ITEM: dropped on the input box, it is turned
# down and gets its message box, over Parrotine's window, which the
# keyboard closes; the window does not ask for attention after it, and the
# sample and the output stay.
drop_is_refused() {
    local what=$1 box
    drag_and_drop "$dialog" $INPUT_BOX "--$2" "$3"
    [[ $DRAG_END == "ended refused "* ]] || fail "the drop of the $what ($2) was not turned down: $DRAG_END"
    box=$(wait_for_window "$FILE_REFUSED") || fail "the $what ($2) got no message box"
    centre_within "$box" "$dialog" || fail "the message box for the $what is not over Parrotine's window"
    focus_window "$box"
    press_keys Return
    wait_for_no_window "$FILE_REFUSED" || fail "the message box for the $what did not close"
    ! demands_attention "$dialog" || fail "after the message box for the $what Parrotine's window asks for attention"
    expect_boxes "$what" "$sample_hex"
    echo "dropped the $what ($2, $DRAG_END): refused in a message box, the sample kept"
}

# drop_is_ignored WHAT OFFER ITEM: dropped on the input box, it changes
# nothing and shows no message.
drop_is_ignored() {
    drag_and_drop "$dialog" $INPUT_BOX "--$2" "$3"
    expect_boxes "drop of the $1 ($2)" "$sample_hex"
    no_visible_window "$FILE_REFUSED" || fail "the drop of the $1 ($2) showed '$FILE_REFUSED'"
    echo "dropped the $1 ($2, $DRAG_END): nothing changed, no message"
}

# generate_gives HEX: Generate pressed from the keyboard, starting in the
# input box; the output box then holds those bytes.
generate_gives() {
    click_in_window "$dialog" $INPUT_BOX
    press_tab "$TABS_TO_GENERATE"
    press_keys space
    press_tab $((TABS_TO_OUTPUT - TABS_TO_GENERATE))
    wait_for_focused_box "$1" || fail "the output is not the reference's:
$(focused_box_said)
expected:
$(text_of_hex "$1")"
    output_hex=$1
}

sample_hex=$(hex_of_text "first sample")
output_hex=$(hex_of_text "previous result")
fill_boxes "$dialog" "previous result" "first sample"

# Users' text: accents, curly quotes and a dash, Cyrillic, CJK, an emoji.
scripts="Naïve café — “quoted” Привет 日本語 🦜"
drop_replaces "input box" "dropped on the input box: $scripts" $INPUT_BOX
drop_replaces "word count" "dropped on the word count: $scripts" $WORD_COUNT
drop_replaces "Generate button" "dropped on Generate: $scripts" $GENERATE_BUTTON
drop_replaces "About button" "dropped on About: $scripts" $ABOUT_BUTTON
drop_replaces "All characters box" "dropped on All characters: $scripts" $ALL_CHARACTERS
drop_replaces "output box" "dropped on the output box: $scripts" $OUTPUT_BOX
drop_replaces "background" "dropped on the background: $scripts" $DIALOG_GAP

# A link dragged from a web browser, offered as browsers offer it.
link="https://example.org/parrots?page=2"
for offer in $LINK_DROP_OFFERS; do
    case $LINK_DROP_GIVES in
        "the link") drop_gives "web link ($offer)" "$(hex_of_text "$link")" $INPUT_BOX "--$offer" "$link" ;;
        nothing) drop_is_ignored "web link" "$offer" "$link" ;;
        *) fail "LINK_DROP_GIVES is '$LINK_DROP_GIVES', not 'the link' or 'nothing'" ;;
    esac
done

# What real programs offer, replayed from the table: each row's drop gives
# a text or an address of its own, so a drop that changed nothing shows.
read -r -a rows <<<"$(offer_rows "$REPLAYED_OFFERS")"
[ ${#rows[@]} -gt 0 ] || not_here "no offers of real programs replayed: ${REPLAYED_OFFERS_REASON:-none recorded}"
printf '%s\n' "$scripts" "the second line: ${scripts^^}" >"$JOURNEY_WORK/scripts.txt"
second_paragraph="a selection from ROW, in two paragraphs"
title=$scripts
if [ -n "${REPLAYED_SHORT_REASON:-}" ]; then
    not_here "the long texts of the offers replayed: $REPLAYED_SHORT_REASON"
    second_paragraph="from ROW" title="🦜 Привет"
fi
for row in "${rows[@]}"; do
    left_out=$(awk -v row="$row" '$1 == row { $1 = ""; sub(/^ /, ""); print }' <<<"${REPLAYED_LEFT_OUT:-}")
    if [ -n "$left_out" ]; then
        not_here "the offer of $row: $left_out"
        continue
    fi
    case $(offer_column "$row" drags) in
        text)
            passage="$scripts"$'\n\n'"${second_paragraph/ROW/$row}"
            drop_gives "text from $row" "$(hex_of_text "$passage")" $INPUT_BOX --replay "$row" "$passage" ;;
        link) drop_gives "link from $row" "$(hex_of_text "$link&from=$row")" $INPUT_BOX \
            --replay "$row" "$link&from=$row" "$title" ;;
        files)
            click_in_window "$dialog" $INPUT_BOX
            box_takes "before the files of $row" || fail "typing did not reach the input box: it holds $(focused_box_said)"
            drop_gives "file from $row" "$(hex_of_file "$JOURNEY_WORK/scripts.txt")" $INPUT_BOX \
                --replay "$row" "$JOURNEY_WORK/scripts.txt" ;;
        *) fail "offers.tsv: row $row drags '$(offer_column "$row" drags)'" ;;
    esac
done

# Files. The word count is set first; the program has not generated yet, so
# its random sequence starts where the reference's does, and each offer's
# Generate takes the next output.
words=25
read -r -a offers <<<"$FILE_DROP_OFFERS"
if [ ${#offers[@]} -eq 0 ]; then
    not_here "file drops: ${FILE_DROP_REASON:-this desktop cannot deliver them}"
else
    /usr/bin/python3 "$JOURNEYS_DIR/tools/samples.py" "$JOURNEY_WORK" "$words" "${#offers[@]}" \
        "$SAMPLE_ENCODING" "" file || fail "the file's sample could not be written"
    : >"$JOURNEY_WORK/empty.txt"
    mkdir "$JOURNEY_WORK/folder"
    click_in_window "$dialog" $INPUT_BOX
    press_tab "$TABS_TO_WORD_COUNT"
    box_takes "$words" || fail "the spinner does not take $words: it holds $(focused_box_said)"
    # Back by the keyboard: under Wine a click into the input box where the
    # pointer already stood left the keyboard in the spinner.
    press_tab "$TABS_TO_WORD_COUNT" shift
    mapfile -t outputs <"$JOURNEY_WORK/file.expected"
    file_hex=$(hex_of_file "$JOURNEY_WORK/file.pasted")
    for i in "${!offers[@]}"; do
        offer=${offers[i]}
        click_in_window "$dialog" $INPUT_BOX
        box_takes "before the $offer file" || fail "typing did not reach the input box: it holds $(focused_box_said)"
        sample_hex=$(hex_of_text "before the $offer file")
        drop_gives "UTF-8 file ($offer)" "$file_hex" $INPUT_BOX "--$offer" "$JOURNEY_WORK/file.txt"
        generate_gives "${outputs[i]}"
        echo "Generate on the $offer file: $(text_of_hex "${outputs[i]}")"
        drop_is_refused "empty file" "$offer" "$JOURNEY_WORK/empty.txt"
        drop_is_refused "folder" "$offer" "$JOURNEY_WORK/folder"
    done
fi

close_window "$dialog"
expect_clean_exit "$pid"
journey_passed
