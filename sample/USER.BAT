# USER.BAT - run by ZEPHO's "User Function" entry through /bin/sh. Replace it with
# whatever you like to run from ZEPHO; this example shows the date and the data files.
echo
echo "  $(date)"
echo
echo "  Data files in $(pwd):"
found=no
for file in *; do
    case "$file" in
        *.[Dd][Aa][Tt]) ls -l -- "$file"; found=yes ;;
    esac
done
[ "$found" = yes ] || echo "  (none)"
echo
printf '  Press Enter to return to ZEPHO ... '
read -r reply
