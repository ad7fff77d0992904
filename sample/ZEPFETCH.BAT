# ZEPFETCH.BAT - run by ZEPHO's "Download Data" entry through /bin/sh.
# Put the commands that fetch your radar summary data here, for example the
# communications program or download command you use. This example only explains.
echo
echo "  Download /L radar summary data"
echo "  ------------------------------"
echo
echo "  /L data is the radar summary a weather data service sends out: lines of"
echo "  seven-digit items (latitude, longitude, echo level). Fetch it with the"
echo "  program your service gives you, or any download tool, then:"
echo
echo "    1. save the file under a name ending in .DAT, for example STORM.DAT;"
echo "    2. put it in this directory:"
echo "       $(pwd)"
echo "    3. back in ZEPHO, choose \"Display /L Data\" or \"Select Data File\"."
echo
echo "  Edit ZEPFETCH.BAT (a shell script) so that it runs your own download."
echo
printf '  Press Enter to return to ZEPHO ... '
read -r reply
