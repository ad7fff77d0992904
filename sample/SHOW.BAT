# SHOW.BAT: the external text viewer of zepho. zepho runs it as
#     /bin/sh SHOW.BAT FILE
# when the text viewer is set to E in ZEPHO.PRM. It pages FILE with the
# pager named in PAGER, or with more, leaving out the carriage returns of
# lines that end in CR LF.
if [ "$#" -ne 1 ] || [ ! -r "$1" ]; then
    echo "SHOW.BAT: cannot read the file '$1'" >&2
    exit 1
fi
tr -d '\r' < "$1" | ${PAGER:-more}
