/*
 * Assembles a web page that keeps itself current from two fixed pieces of HTML with a JSON
 * description between them. The script first shows that description, then fetches latest.json and
 * swaps both pictures when the file name, time or echo count differs. Each poll is scheduled two
 * seconds after the one before has ended, so requests never overlap.
 */
#include "plotter/WatchPage.h"

namespace nimbra {

namespace {

// Stops inside an open script element, so the description must follow directly; its JSON type
// keeps the browser from running it. Both images have no address until show() gets a description.
constexpr std::string_view kPageBeforeDescription = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>NIMBRA radar</title>
<style>
  body { margin: 1rem; background: #000; color: #aaa; font: 1rem/1.4 monospace; }
  h1 { margin: 0 0 0.25rem; font-size: 1.25rem; color: #ff5; }
  #caption { margin: 0 0 1rem; }
  main { display: flex; flex-wrap: wrap; gap: 1rem; }
  main[hidden] { display: none; }
  figure { flex: 1 1 24rem; max-width: 60rem; margin: 0; }
  figure img { display: block; width: 100%; height: auto; aspect-ratio: 4 / 3; image-rendering: pixelated; }
  figcaption { margin-top: 0.25rem; }
</style>
</head>
<body>
<h1>NIMBRA radar</h1>
<p id="caption">Waiting for the first data file</p>
<main id="pictures" hidden>
  <figure><img id="picture" alt="The newest radar plot"><figcaption>Newest plot</figcaption></figure>
  <figure><img id="loop" alt="The last plots as a loop"><figcaption>The last plots as a loop</figcaption></figure>
</main>
<script id="latest" type="application/json">)";

// Begins by closing that element. A null description gives an empty key, equal to the first
// shownKey, so show() returns before it reads a field and the waiting caption stays. A raw string
// ends at the first closing parenthesis followed by a double quote, so script added here must not
// contain that pair.
constexpr std::string_view kPageAfterDescription = R"(</script>
<script>
"use strict";
const kPollMilliseconds = 2000;
const caption = document.getElementById("caption");
const pictures = document.getElementById("pictures");
const picture = document.getElementById("picture");
const loop = document.getElementById("loop");
let shownKey = "";

function keyOf(latest) {
  return latest ? [latest.file, latest.modified, latest.echoes].join("\n") : "";
}

// A new picture gets new addresses, so that no cache holds the old one.
function show(latest) {
  const key = keyOf(latest);
  if (key === shownKey) return;
  shownKey = key;
  const version = "?v=" + encodeURIComponent(key);
  picture.src = latest.picture + version;
  loop.src = latest.loop + version;
  caption.textContent = latest.file + ", " + new Date(latest.modified).toLocaleString() + ", " +
      latest.echoes.toLocaleString() + " echoes";
  pictures.hidden = false;
}

async function poll() {
  try {
    const response = await fetch("latest.json", {cache: "no-store"});
    if (response.ok) show(await response.json());
  } catch (error) {
    // Opened as a file the browser may refuse to fetch; the page itself is rewritten
    // with every picture, so it is read again instead.
    if (location.protocol === "file:") {
      location.reload();
      return;
    }
  }
  setTimeout(poll, kPollMilliseconds);
}

show(JSON.parse(document.getElementById("latest").textContent));
setTimeout(poll, kPollMilliseconds);
</script>
</body>
</html>
)";

}  // namespace

// The description goes in as it is and must be valid JSON; otherwise JSON.parse throws before the
// first poll is scheduled.
std::string watchPage(std::string_view latestDescription) {
    std::string page(kPageBeforeDescription);
    page += latestDescription;
    page += kPageAfterDescription;
    return page;
}

}  // namespace nimbra
