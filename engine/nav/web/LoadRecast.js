// Starts the navigation module before main runs (the browser build's engine/nav/web backend). The
// host hands it over as globalThis.wardenRecastReady, a promise of the factory that
// @recast-navigation/wasm exports: the page imports it next to index.js, the node test runner
// imports it from node_modules. Without it the game runs on and navmesh builds fail with one line.
Module["preRun"] = [].concat(Module["preRun"] || []);
Module["preRun"].push(function () {
  addRunDependency("recast-navigation");
  var waited = 0;
  var done = function () {
    removeRunDependency("recast-navigation");
  };
  var start = function () {
    var ready = globalThis.wardenRecastReady;
    if (!ready) {
      waited += 10;
      if (waited > 10000) {
        err("nav: the navigation module (recast-navigation) was not handed over; agents will not walk");
        done();
        return;
      }
      setTimeout(start, 10);
      return;
    }
    Promise.resolve(ready)
      .then(function (factory) {
        return factory();
      })
      .then(
        function (recast) {
          Module.wardenRecast = recast;
          done();
        },
        function (e) {
          err("nav: the navigation module (recast-navigation) did not start: " + e + "; agents will not walk");
          done();
        }
      );
  };
  start();
});
