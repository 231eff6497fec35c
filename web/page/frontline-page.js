// The page around the game: checks the browser, holds the game's one lock, mounts the save from
// IndexedDB, shows the download, tells the game when the page is hidden and where the notch is, and
// gives tests a window onto the run (window.frontline).
"use strict";

(function () {
  const cover = document.getElementById("cover");
  const fill = document.getElementById("fill");
  const statusLine = document.getElementById("status");
  const message = document.getElementById("message");
  const canvas = document.getElementById("canvas");

  // Options a page address may pass on (?demo&units=200, ?level=3, ?frames=600): what to show, never where
  // anything is kept.
  const PASSED = { demo: 0, stats: 0, autoplay: 0, units: 1, frames: 1, seed: 1, level: 1 };

  function stop(text) {
    cover.classList.remove("gone");
    cover.classList.add("stopped");
    statusLine.textContent = "";
    message.textContent = text;
    console.error("frontline: " + text);
  }

  function showProgress(done, total) {
    fill.style.width = (total > 0 ? Math.min(100, (100 * done) / total) : 0) + "%";
  }

  function gameArguments() {
    const args = ["--data-dir", "/save"];
    const query = new URLSearchParams(location.search);
    for (const [name, takesValue] of Object.entries(PASSED)) {
      if (!query.has(name)) continue;
      args.push("--" + name);
      if (takesValue) args.push(query.get(name) || "");
    }
    return args;
  }

  function hasWebGL2() {
    try {
      return !!document.createElement("canvas").getContext("webgl2");
    } catch (e) {
      return false;
    }
  }

  function safeArea() {
    const style = getComputedStyle(document.getElementById("safe"));
    return ["paddingTop", "paddingRight", "paddingBottom", "paddingLeft"].map((side) => parseFloat(style[side]) || 0);
  }

  function startGame() {
    let started = null;
    const ready = new Promise((resolve) => (started = resolve));
    const Module = (window.Module = {
      canvas: canvas,
      arguments: gameArguments(),
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      // Emscripten reports the data file's download as "… (done/total)".
      setStatus: (text) => {
        const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
        if (m) {
          showProgress(Number(m[1]), Number(m[2]));
          statusLine.textContent = "Loading… " + Math.round((100 * Number(m[1])) / Number(m[2])) + "%";
        } else if (text) {
          statusLine.textContent = text;
        }
      },
      preRun: [
        function () {
          // The data folder is kept in IndexedDB and read into memory before the game starts.
          FS.mkdir("/save");
          FS.mount(IDBFS, {}, "/save");
          Module.addRunDependency("save");
          FS.syncfs(true, (err) => {
            // A store that cannot be opened (a private window) plays from a fresh save; the game says
            // "Progress could not be saved" at its first write, once.
            if (err) console.warn("frontline: the saved progress could not be read from this browser: " + err);
            Module.removeRunDependency("save");
          });
        },
      ],
      onRuntimeInitialized: () => {
        showProgress(1, 1);
      },
      postRun: [
        () => {
          cover.classList.add("gone");
          canvas.focus();
          const insets = safeArea();
          Module._frontline_set_safe_area(insets[0], insets[1], insets[2], insets[3]);
          console.log("frontline: started");
          started();
        },
      ],
      frontlineEnded: (status) => console.log("frontline: ended " + status),
      onAbort: (what) => stop("Frontline stopped: " + what),
    });

    const call = (name) => JSON.parse(Module.UTF8ToString(Module["_" + name]()));
    window.frontline = {
      ready: ready,
      report: () => call("frontline_report"),
      probe: () => call("frontline_probe"),
      frameTimes: () => call("frontline_frame_times"),
    };

    document.addEventListener("visibilitychange", () => {
      if (Module._frontline_page_hidden) Module._frontline_page_hidden(document.hidden ? 1 : 0);
    });
    addEventListener("pagehide", () => Module._frontline_page_hidden && Module._frontline_page_hidden(1));
    const insetsChanged = () => {
      if (!Module._frontline_set_safe_area) return;
      const insets = safeArea();
      Module._frontline_set_safe_area(insets[0], insets[1], insets[2], insets[3]);
    };
    addEventListener("resize", insetsChanged);
    addEventListener("orientationchange", insetsChanged);
    const script = document.createElement("script");
    script.src = "frontline.js";
    script.onerror = () => stop("The game could not be downloaded. Check the connection and reload the page.");
    document.body.appendChild(script);
  }

  if (!hasWebGL2()) {
    stop("Frontline needs WebGL 2, which this browser does not offer (or has turned off). " +
         "Try an up-to-date Chrome, Firefox or Safari, with hardware acceleration on.");
    return;
  }

  if ("serviceWorker" in navigator && isSecureContext) {
    navigator.serviceWorker.register("sw.js").catch((err) => console.warn("frontline: no offline copy: " + err));
  }

  // One game per browser: two tabs would write the same save over each other.
  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request("frontline-save", { ifAvailable: true }, (lock) => {
      if (!lock) {
        stop("Frontline is already open in another tab or window of this browser. " +
             "Play on there, or close it and reload this page.");
        return;
      }
      startGame();
      return new Promise(() => {});  // held for as long as the page lives
    });
  } else {
    console.warn("frontline: this browser has no Web Locks; a second tab is not refused");
    startGame();
  }
})();
