// The page around the game (runs before the generated code, in its scope): arguments from the
// address, the loading bar, the first frame, audio unlocked by the first touch or click (with a
// "tap to start" when the browser keeps it blocked), and a clear message when the game cannot run.
var Module = typeof Module !== "undefined" ? Module : {};
(function () {
  var byId = function (id) { return document.getElementById(id); };

  // The game; ?sandbox=NAME runs a sandbox scene instead (?sandbox=showcase), ?seed=N sets the seed.
  var query = new URLSearchParams(window.location.search);
  var args = query.get("sandbox") ? ["--sandbox", query.get("sandbox")] : [];
  if (query.get("seed")) {
    args.push("--seed", query.get("seed"));
  }
  Module.arguments = args;
  Module.canvas = byId("canvas");
  window.wardenStarted = performance.now();

  Module.setStatus = function (text) {
    var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
    if (m && Number(m[2]) > 0) {
      byId("progress").style.width = Math.min(100, (100 * Number(m[1])) / Number(m[2])) + "%";
    }
    if (text) {
      byId("status").textContent = text.replace(/\s*\(.*\)$/, "").replace("Downloading data...", "Loading…");
    }
  };
  Module.monitorRunDependencies = function (left) {
    if (left === 0) {
      byId("progress").style.width = "100%";
      byId("status").textContent = "Starting…";
    }
  };

  function audioContexts() {
    var list = [];
    if (typeof AL !== "undefined" && AL.contexts) {
      for (var id in AL.contexts) {
        if (AL.contexts[id] && AL.contexts[id].audioCtx) {
          list.push(AL.contexts[id].audioCtx);
        }
      }
    }
    return list;
  }
  function audioBlocked() {
    return audioContexts().some(function (c) { return c.state === "suspended"; });
  }
  // Browsers start audio only from a gesture: a touchend, a click or a key (a touchstart does not count).
  function unlockAudio() {
    audioContexts().forEach(function (c) {
      if (c.state === "suspended") {
        c.resume();
      }
    });
    byId("tap").hidden = true;
  }
  ["touchend", "click", "keydown"].forEach(function (type) {
    window.addEventListener(type, unlockAudio, true);
    window.addEventListener(type, guardBack, true);
  });
  // The browser's (and the phone's) back closes an open panel of the game; with none open it leaves
  // the page as usual. An entry of the page's own history, pushed at the first gesture (browsers
  // skip entries pushed without one), stands in front of the page to catch it.
  var guarded = false;
  function guardBack() {
    if (!guarded) {
      guarded = true;
      history.pushState({ warden: "back" }, "");
    }
  }
  window.addEventListener("popstate", function () {
    var took = typeof Module.ccall === "function" && Module.ccall("warden_back", "number", [], []) === 1;
    if (took) {
      history.pushState({ warden: "back" }, "");
    } else {
      guarded = false;
      history.back();
    }
  });
  byId("tap").addEventListener("click", unlockAudio);
  byId("tap").addEventListener("touchend", function (e) { unlockAudio(); e.preventDefault(); });

  Module.wardenFirstFrame = function () {
    window.wardenFirstFrameMs = performance.now() - window.wardenStarted;
    byId("loading").hidden = true;
    // Give the browser a moment: some resume audio by themselves when the page was opened by a tap.
    setTimeout(function () {
      if (audioBlocked()) {
        byId("tap").hidden = false;
      }
    }, 300);
  };
  Module.wardenShowFailure = function (text) {
    byId("loading").hidden = true;
    byId("tap").hidden = true;
    byId("failure").hidden = false;
    byId("failure-text").textContent = text;
    window.wardenFailure = text;
  };
  Module.onAbort = function (what) {
    Module.wardenShowFailure("Warden stopped: " + what + ". Reloading the page starts it again.");
  };
  window.addEventListener("webglcontextlost", function () {}, true);
  byId("canvas").addEventListener("webglcontextlost", function (e) {
    e.preventDefault();
    Module.wardenShowFailure("The browser took the graphics away (WebGL context lost). Reload the page to play on.");
  });
})();
