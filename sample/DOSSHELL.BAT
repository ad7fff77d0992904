# DOSSHELL.BAT - run by the "DOS Shell" entry of ZEPHO and ZEPTOL through /bin/sh: a command shell.
echo
echo "  Type exit to return to the program."
echo
"${SHELL:-/bin/sh}"
