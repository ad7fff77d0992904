# DOSSHELL.BAT - run by ZEPHO's "DOS Shell" entry through /bin/sh: a command shell.
echo
echo "  Type exit to return to ZEPHO."
echo
"${SHELL:-/bin/sh}"
