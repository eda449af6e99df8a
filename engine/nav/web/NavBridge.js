// The browser build's navigation backend, JavaScript side: Recast/Detour compiled to WebAssembly by
// the npm package @recast-navigation/wasm (its own module and heap, loaded before main; see
// LoadRecast.js), driven with the same steps and settings as engine/nav/detour. The C++ side is
// engine/nav/web/WebNavBackend.cpp; numbers cross in our heap (HEAPF32, HEAP32).
var WardenNavLibrary = {
  $WardenNav: {
    objects: {},
    nextId: 1,
    FAILURE: 0x80000000 | 0,
    PARTIAL_RESULT: 1 << 6,
    BUFFER_TOO_SMALL: 1 << 4,
    STRAIGHTPATH_END: 2,
    WALKABLE_AREA: 63,
    POLY_FLAG_WALK: 1,
    MAX_QUERY_POLYS: 4096,
    MAX_PATH_POLYS: 2048,
    MAX_CORNERS: 256,
    // Floats per agent in the state buffer (WebNavBackend.cpp reads the same layout).
    STATE_FLOATS: 16,
    layoutChecked: false,
    layoutOk: false,
    recast: function () {
      return Module.wardenRecast || null;
    },
    keep: function (object) {
      var id = WardenNav.nextId++;
      WardenNav.objects[id] = object;
      return id;
    },
    failed: function (status) {
      return (status & WardenNav.FAILURE) !== 0;
    },
    f32: function (pointer, count) {
      return HEAPF32.subarray(pointer >> 2, (pointer >> 2) + count);
    },
    vec: function (pointer) {
      return [HEAPF32[pointer >> 2], HEAPF32[(pointer >> 2) + 1], HEAPF32[(pointer >> 2) + 2]];
    },
    // Float arithmetic as the native code does it.
    dist: function (a, b) {
      var f = Math.fround;
      var dx = f(a[0] - b[0]), dy = f(a[1] - b[1]), dz = f(a[2] - b[2]);
      return f(Math.sqrt(f(f(f(dx * dx) + f(dy * dy)) + f(dz * dz))));
    },
    agentParams: function (R, pointer) {
      var p = new R.dtCrowdAgentParams();
      var v = WardenNav.f32(pointer, 9);
      p.radius = v[0];
      p.height = v[1];
      p.maxAcceleration = v[2];
      p.maxSpeed = v[3];
      p.collisionQueryRange = v[4];
      p.pathOptimizationRange = v[5];
      p.separationWeight = v[6];
      // Anticipate turns, optimise by visibility and topology; avoidance and separation when asked.
      p.updateFlags = 1 | 8 | 16 | (v[7] !== 0 ? 2 | 4 : 0);
      p.obstacleAvoidanceType = v[8];
      p.queryFilterType = 0;
      return p;
    },
    // What the binding has no getter for, read from Detour's struct: dtCrowdAgent { bool active;
    // uchar state; bool partial; dtPathCorridor corridor { float pos[3]; float target[3];
    // dtPolyRef* path; int npath; ... } }, the layout checked once against the getters.
    corridor: function (R, agent) {
      var pointer = R.getPointer(agent);
      var base = pointer + 4;
      var H = R.HEAPF32;
      var result = {
        partial: R.HEAPU8[pointer + 2] !== 0,
        pos: [H[base >> 2], H[(base >> 2) + 1], H[(base >> 2) + 2]],
        target: [H[(base >> 2) + 3], H[(base >> 2) + 4], H[(base >> 2) + 5]],
        path: R.HEAPU32[(base + 24) >> 2],
        npath: R.HEAP32[(base + 28) >> 2],
      };
      if (!WardenNav.layoutChecked) {
        WardenNav.layoutChecked = true;
        WardenNav.layoutOk = R.HEAPU8[pointer] === (agent.get_active() ? 1 : 0) &&
                             R.HEAPU8[pointer + 1] === agent.get_state() && result.pos[0] === agent.get_npos(0) &&
                             result.pos[2] === agent.get_npos(2) && result.npath >= 0;
        if (!WardenNav.layoutOk) {
          err("nav: this recast-navigation build lays its agents out differently; paths read as complete and remaining distances as straight lines");
        }
      }
      return WardenNav.layoutOk ? result : null;
    },
    writeState: function (crowd, index, out) {
      var o = (out >> 2) + index * WardenNav.STATE_FLOATS;
      var agent = crowd.crowd.getAgent(index);
      if (!crowd.active[index] || !agent.get_active()) {
        HEAPF32.fill(0, o, o + WardenNav.STATE_FLOATS);
        return;
      }
      var npos = [agent.get_npos(0), agent.get_npos(1), agent.get_npos(2)];
      var c = WardenNav.corridor(crowd.R, agent);
      var target = c ? c.target : [agent.get_targetPos(0), agent.get_targetPos(1), agent.get_targetPos(2)];
      var n = agent.get_ncorners();
      var cornerDistance;
      if (n === 0) {
        cornerDistance = WardenNav.dist(npos, target);
      } else if ((agent.get_cornerFlags(n - 1) & WardenNav.STRAIGHTPATH_END) === 0) {
        cornerDistance = -1;
      } else {
        cornerDistance = 0;
        var previous = npos;
        for (var k = 0; k < n; ++k) {
          var corner = [agent.get_cornerVerts(k * 3), agent.get_cornerVerts(k * 3 + 1), agent.get_cornerVerts(k * 3 + 2)];
          cornerDistance = Math.fround(cornerDistance + WardenNav.dist(previous, corner));
          previous = corner;
        }
      }
      HEAPF32[o] = 1;
      HEAPF32[o + 1] = agent.get_state();
      HEAPF32[o + 2] = agent.get_targetState();
      HEAPF32[o + 3] = c && c.partial ? 1 : 0;
      HEAPF32[o + 4] = npos[0];
      HEAPF32[o + 5] = npos[1];
      HEAPF32[o + 6] = npos[2];
      HEAPF32[o + 7] = agent.get_vel(0);
      HEAPF32[o + 8] = agent.get_vel(2);
      HEAPF32[o + 9] = cornerDistance;
      HEAPF32[o + 10] = target[0];
      HEAPF32[o + 11] = target[1];
      HEAPF32[o + 12] = target[2];
    },
    straightPath: function (mesh, start, end, pathPolys, count) {
      var R = mesh.R;
      var max = WardenNav.MAX_CORNERS;
      var corners = new R.FloatArray();
      corners.resize(max * 3);
      var flags = new R.UnsignedCharArray();
      flags.resize(max);
      var refs = new R.UnsignedIntArray();
      refs.resize(max);
      var n = new R.IntRef();
      var status = mesh.query.findStraightPath(start, end, pathPolys, corners, flags, refs, n, max, 0);
      var result = { status: status, points: [] };
      if (!WardenNav.failed(status)) {
        for (var i = 0; i < n.value; ++i) {
          result.points.push([corners.get(i * 3), corners.get(i * 3 + 1), corners.get(i * 3 + 2)]);
        }
      }
      [corners, flags, refs, n].forEach(function (o) { R.destroy(o); });
      return result;
    },
  },

  warden_nav_available__deps: ['$WardenNav'],
  warden_nav_available: function () {
    return WardenNav.recast() ? 1 : 0;
  },

  // `ints`: walkableHeight, walkableClimb, walkableRadius, minRegionArea, mergeRegionArea,
  // maxEdgeLength, vertsPerPoly, partition, maxSearchNodes, gridWidth, gridHeight.
  // `floats`: agentMaxSlopeDegrees, cellSize, cellHeight, edgeMaxError, sampleDistance,
  // sampleMaxError, agentHeight, agentRadius, agentMaxClimb, bounds min xyz, bounds max xyz.
  // `out`: polygon count, bounds min xyz, bounds max xyz. Returns the navmesh id, or 0 with the
  // reason in `error`.
  warden_nav_build__deps: ['$WardenNav'],
  warden_nav_build: function (verts, nverts, tris, ntris, boxes, nboxes, intsPtr, floatsPtr, out, error, errorSize) {
    var R = WardenNav.recast();
    var fail = function (text) {
      stringToUTF8(text, error, errorSize);
      return 0;
    };
    if (!R) {
      return fail("the navigation module (recast-navigation) is not loaded");
    }
    var ints = HEAP32.subarray(intsPtr >> 2, (intsPtr >> 2) + 11);
    var fl = WardenNav.f32(floatsPtr, 15);
    var lastError = "";
    var impl = new R.RecastBuildContextJsImpl();
    impl.log = function (category, msg, len) {
      if (category === R.RC_LOG_ERROR || category === R.RC_LOG_WARNING) {
        var text = "";
        for (var i = 0; i < len; ++i) text += String.fromCharCode(R.HEAPU8[msg + i]);
        if (category === R.RC_LOG_ERROR) lastError = text;
        else err("nav: recast: " + text);
      }
    };
    impl.resetLog = function () {};
    impl.resetTimers = function () {};
    impl.startTimer = function () {};
    impl.stopTimer = function () {};
    impl.getAccumulatedTime = function () { return -1; };
    var ctx = new R.RecastBuildContext(impl);
    var step = function (name) {
      return fail(name + " failed" + (lastError ? " (" + lastError + ")" : ""));
    };
    var rc = new R.Recast();
    var v = new R.FloatArray();
    v.copy(WardenNav.f32(verts, nverts * 3), nverts * 3);
    var t = new R.IntArray();
    t.copy(HEAP32.subarray(tris >> 2, (tris >> 2) + ntris * 3), ntris * 3);
    var areas = new R.UnsignedCharArray();
    areas.copy(new Uint8Array(ntris), ntris);
    var garbage = [v, t, areas, ctx, rc];
    var hf = null, chf = null, cset = null, pmesh = null, dmesh = null;
    var cleanup = function () {
      if (hf) rc.freeHeightfield(hf);
      if (chf) rc.freeCompactHeightfield(chf);
      if (cset) rc.freeContourSet(cset);
      if (pmesh) rc.freePolyMesh(pmesh);
      if (dmesh) rc.freePolyMeshDetail(dmesh);
      garbage.forEach(function (o) { R.destroy(o); });
    };
    try {
      var walkableHeight = ints[0], walkableClimb = ints[1], walkableRadius = ints[2];
      rc.markWalkableTriangles(ctx, fl[0], v, nverts, t, ntris, areas);
      var any = false;
      for (var i = 0; i < ntris && !any; ++i) any = areas.get(i) !== 0;
      if (!any) {
        return fail("no walkable triangles (all degenerate or steeper than " + Math.trunc(fl[0]) + " degrees)");
      }
      var bmin = [fl[9], fl[10], fl[11]];
      var bmax = [fl[12], fl[13], fl[14]];
      hf = rc.allocHeightfield();
      if (!rc.createHeightfield(ctx, hf, ints[9], ints[10], bmin, bmax, fl[1], fl[2])) return step("heightfield");
      if (!rc.rasterizeTriangles(ctx, v, nverts, t, areas, ntris, hf, walkableClimb)) return step("rasterisation");
      rc.filterLowHangingWalkableObstacles(ctx, walkableClimb, hf);
      rc.filterLedgeSpans(ctx, walkableHeight, walkableClimb, hf);
      rc.filterWalkableLowHeightSpans(ctx, walkableHeight, hf);
      chf = rc.allocCompactHeightfield();
      if (!rc.buildCompactHeightfield(ctx, walkableHeight, walkableClimb, hf, chf)) return step("compact heightfield");
      rc.freeHeightfield(hf);
      hf = null;
      // Obstacles first, so that the erosion below also keeps the agent radius away from them.
      for (var b = 0; b < nboxes; ++b) {
        var box = WardenNav.f32(boxes + b * 24, 6);
        rc.markBoxArea(ctx, [box[0], box[1], box[2]], [box[3], box[4], box[5]], 0, chf);
      }
      if (!rc.erodeWalkableArea(ctx, walkableRadius, chf)) return step("erosion");
      var regions = false;
      if (ints[7] === 0) {
        regions = rc.buildDistanceField(ctx, chf) && rc.buildRegions(ctx, chf, 0, ints[3], ints[4]);
      } else if (ints[7] === 1) {
        regions = rc.buildRegionsMonotone(ctx, chf, 0, ints[3], ints[4]);
      } else {
        regions = rc.buildLayerRegions(ctx, chf, 0, ints[3]);
      }
      if (!regions) return step("regions");
      cset = rc.allocContourSet();
      if (!rc.buildContours(ctx, chf, fl[3], ints[5], cset, 1)) return step("contours");
      pmesh = rc.allocPolyMesh();
      if (!rc.buildPolyMesh(ctx, cset, ints[6], pmesh)) return step("polygons");
      var npolys = pmesh.get_npolys();
      if (npolys === 0) {
        return fail("no walkable area left (too narrow for agentRadius " + fl[7].toFixed(6) +
                    ", too low for agentHeight, or covered by obstacles)");
      }
      dmesh = rc.allocPolyMeshDetail();
      if (!rc.buildPolyMeshDetail(ctx, pmesh, chf, fl[4], fl[5], dmesh)) return step("detail mesh");
      rc.freeCompactHeightfield(chf);
      chf = null;
      rc.freeContourSet(cset);
      cset = null;
      if (pmesh.get_nverts() >= 0xffff) {
        return fail("too many vertices for one tile (" + pmesh.get_nverts() + ")");
      }
      for (var p = 0; p < npolys; ++p) {
        if (pmesh.get_areas(p) === WardenNav.WALKABLE_AREA) pmesh.set_areas(p, 0);
        pmesh.set_flags(p, WardenNav.POLY_FLAG_WALK);
      }
      var params = new R.dtNavMeshCreateParams();
      var builder = new R.DetourNavMeshBuilder();
      garbage.push(params, builder);
      builder.setPolyMeshCreateParams(params, pmesh);
      builder.setPolyMeshDetailCreateParams(params, dmesh);
      params.walkableHeight = fl[6];
      params.walkableRadius = fl[7];
      params.walkableClimb = fl[8];
      params.cs = fl[1];
      params.ch = fl[2];
      params.buildBvTree = true;
      var created = builder.createNavMeshData(params);
      if (!created.success) return fail("could not pack the navmesh data");
      var nav = new R.NavMesh();
      if (!nav.initSolo(created.navMeshData)) return fail("could not load the navmesh data");
      var query = new R.NavMeshQuery();
      if (WardenNav.failed(query.init(nav, ints[8]))) return fail("could not make the query object");
      var filter = new R.dtQueryFilter();
      filter.setIncludeFlags(WardenNav.POLY_FLAG_WALK);
      filter.setExcludeFlags(0);
      HEAPF32[out >> 2] = npolys;
      for (var k = 0; k < 3; ++k) {
        HEAPF32[(out >> 2) + 1 + k] = pmesh.get_bmin(k);
        HEAPF32[(out >> 2) + 4 + k] = pmesh.get_bmax(k);
      }
      return WardenNav.keep({ R: R, nav: nav, query: query, filter: filter });
    } finally {
      cleanup();
    }
  },

  warden_nav_free__deps: ['$WardenNav'],
  warden_nav_free: function (id) {
    var mesh = WardenNav.objects[id];
    if (mesh) {
      mesh.R.destroy(mesh.filter);
      mesh.query.destroy();
      mesh.nav.destroy();
      delete WardenNav.objects[id];
    }
  },

  // The nearest point (true distance) of the polygons within a box of half size `maxDistance`;
  // writes it to `out` and returns its polygon, or 0.
  warden_nav_nearest__deps: ['$WardenNav'],
  warden_nav_nearest: function (id, point, maxDistance, out) {
    var mesh = WardenNav.objects[id];
    var R = mesh.R;
    var f = Math.fround;
    var center = WardenNav.vec(point);
    var polys = new R.UnsignedIntArray();
    polys.resize(WardenNav.MAX_QUERY_POLYS);
    var count = new R.IntRef();
    var closest = new R.Vec3();
    var over = new R.BoolRef();
    mesh.query.queryPolygons(center, [maxDistance, maxDistance, maxDistance], mesh.filter, polys, count,
                             WardenNav.MAX_QUERY_POLYS);
    var best = 0, bestD2 = 3.4028234663852886e38, bestPoint = null;
    for (var i = 0; i < count.value; ++i) {
      var ref = polys.get(i);
      if (WardenNav.failed(mesh.query.closestPointOnPoly(ref, center, closest, over))) continue;
      var c = [closest.x, closest.y, closest.z];
      var dx = f(c[0] - center[0]), dy = f(c[1] - center[1]), dz = f(c[2] - center[2]);
      var d2 = f(f(f(dx * dx) + f(dy * dy)) + f(dz * dz));
      if (d2 < bestD2) {
        bestD2 = d2;
        best = ref;
        bestPoint = c;
      }
    }
    [polys, count, closest, over].forEach(function (o) { R.destroy(o); });
    if (best === 0 || bestD2 > f(maxDistance * maxDistance)) return 0;
    HEAPF32.set(bestPoint, out >> 2);
    return best;
  },

  // Path search and straightening; corners into `corners` (at most `maxCorners`). Returns the
  // corner count, 0 for no path; `partialOut` is set to 1 for a partial path.
  warden_nav_path__deps: ['$WardenNav'],
  warden_nav_path: function (id, startRef, startPtr, endRef, endPtr, corners, maxCorners, partialOut) {
    var mesh = WardenNav.objects[id];
    var R = mesh.R;
    var start = WardenNav.vec(startPtr);
    var end = WardenNav.vec(endPtr);
    var polys = new R.UnsignedIntArray();
    try {
      var found = mesh.query.findPath(startRef >>> 0, endRef >>> 0, start, end, mesh.filter, polys,
                                      WardenNav.MAX_PATH_POLYS);
      var count = polys.size;
      if (WardenNav.failed(found) || count === 0) return 0;
      var last = polys.get(count - 1);
      var partial = last !== (endRef >>> 0) || (found & WardenNav.PARTIAL_RESULT) !== 0;
      if (last !== (endRef >>> 0)) {
        // End at the point of the last reachable polygon nearest to the destination.
        var closest = new R.Vec3();
        var over = new R.BoolRef();
        var status = mesh.query.closestPointOnPoly(last, end, closest, over);
        end = [closest.x, closest.y, closest.z];
        R.destroy(closest);
        R.destroy(over);
        if (WardenNav.failed(status)) return 0;
      }
      var straight = WardenNav.straightPath(mesh, start, end, polys);
      if (WardenNav.failed(straight.status) || straight.points.length === 0) return 0;
      if ((straight.status & WardenNav.BUFFER_TOO_SMALL) !== 0) partial = true;
      var n = Math.min(straight.points.length, maxCorners);
      for (var i = 0; i < n; ++i) HEAPF32.set(straight.points[i], (corners >> 2) + i * 3);
      HEAP32[partialOut >> 2] = partial ? 1 : 0;
      return n;
    } finally {
      R.destroy(polys);
    }
  },

  warden_crowd_create__deps: ['$WardenNav'],
  warden_crowd_create: function (meshId, maxAgents, maxAgentRadius) {
    var mesh = WardenNav.objects[meshId];
    var R = mesh.R;
    var crowd = new R.dtCrowd();
    if (!crowd.init(maxAgents, maxAgentRadius, mesh.nav.getNavMesh())) {
      R.destroy(crowd);
      return 0;
    }
    crowd.getEditableFilter(0).setIncludeFlags(WardenNav.POLY_FLAG_WALK);
    // Velocity-obstacle sampling presets per avoidance quality, as in engine/nav/detour/DetourCrowd.cpp.
    var presets = [[5, 2, 1], [5, 2, 1], [5, 2, 2], [7, 3, 3]];
    for (var i = 0; i < 4; ++i) {
      var p = crowd.getObstacleAvoidanceParams(i);
      p.velBias = 0.5;
      p.weightDesVel = 2.0;
      p.weightCurVel = 0.75;
      p.weightSide = 0.75;
      p.weightToi = 2.5;
      p.horizTime = 2.5;
      p.adaptiveDivs = presets[i][0];
      p.adaptiveRings = presets[i][1];
      p.adaptiveDepth = presets[i][2];
      crowd.setObstacleAvoidanceParams(i, p);
    }
    return WardenNav.keep({ R: R, mesh: mesh, crowd: crowd, active: new Uint8Array(maxAgents), debug: null });
  },

  warden_crowd_free__deps: ['$WardenNav'],
  warden_crowd_free: function (id) {
    var c = WardenNav.objects[id];
    if (c) {
      if (c.debug) c.R.destroy(c.debug);
      c.R.destroy(c.crowd);
      delete WardenNav.objects[id];
    }
  },

  warden_crowd_add__deps: ['$WardenNav'],
  warden_crowd_add: function (id, position, params, states) {
    var c = WardenNav.objects[id];
    var p = WardenNav.agentParams(c.R, params);
    var index = c.crowd.addAgent(WardenNav.vec(position), p);
    c.R.destroy(p);
    if (index >= 0) {
      c.active[index] = 1;
      WardenNav.writeState(c, index, states);
    }
    return index;
  },

  warden_crowd_remove__deps: ['$WardenNav'],
  warden_crowd_remove: function (id, index, states) {
    var c = WardenNav.objects[id];
    c.crowd.removeAgent(index);
    c.active[index] = 0;
    WardenNav.writeState(c, index, states);
  },

  warden_crowd_request__deps: ['$WardenNav'],
  warden_crowd_request: function (id, index, ref, position, states) {
    var c = WardenNav.objects[id];
    var ok = c.crowd.requestMoveTarget(index, ref >>> 0, WardenNav.vec(position));
    WardenNav.writeState(c, index, states);
    return ok ? 1 : 0;
  },

  warden_crowd_reset__deps: ['$WardenNav'],
  warden_crowd_reset: function (id, index, states) {
    var c = WardenNav.objects[id];
    c.crowd.resetMoveTarget(index);
    WardenNav.writeState(c, index, states);
  },

  warden_crowd_set_params__deps: ['$WardenNav'],
  warden_crowd_set_params: function (id, index, params) {
    var c = WardenNav.objects[id];
    var p = WardenNav.agentParams(c.R, params);
    c.crowd.updateAgentParameters(index, p);
    c.R.destroy(p);
  },

  warden_crowd_teleport__deps: ['$WardenNav'],
  warden_crowd_teleport: function (id, index, ref, position, states) {
    var c = WardenNav.objects[id];
    var at = WardenNav.vec(position);
    var agent = c.crowd.getEditableAgent(index);
    // Writing the position alone does not move a crowd agent: its corridor and local boundary still
    // describe the old place, so restart both there and drop every velocity.
    agent.get_corridor().reset(ref >>> 0, at);
    agent.get_boundary().reset();
    for (var k = 0; k < 3; ++k) {
      agent.set_npos(k, at[k]);
      agent.set_vel(k, 0);
      agent.set_dvel(k, 0);
      agent.set_nvel(k, 0);
      agent.set_disp(k, 0);
    }
    agent.set_desiredSpeed(0);
    agent.set_nneis(0);
    agent.set_ncorners(0);
    agent.set_topologyOptTime(0);
    agent.set_state(1);
    WardenNav.writeState(c, index, states);
  },

  // One crowd step for every agent, then every active agent's state into `states` in one pass.
  warden_crowd_update__deps: ['$WardenNav'],
  warden_crowd_update: function (id, dt, states) {
    var c = WardenNav.objects[id];
    if (dt > 0) {
      if (!c.debug) c.debug = new c.R.dtCrowdAgentDebugInfo();
      c.debug.idx = -1;
      c.crowd.update(dt, c.debug);
    }
    for (var i = 0; i < c.active.length; ++i) {
      if (c.active[i]) WardenNav.writeState(c, i, states);
    }
  },

  // Metres along the whole straightened corridor of the agent; -1 when it cannot be told.
  warden_crowd_remaining__deps: ['$WardenNav'],
  warden_crowd_remaining: function (id, index) {
    var c = WardenNav.objects[id];
    var R = c.R;
    var agent = c.crowd.getAgent(index);
    var corridor = WardenNav.corridor(R, agent);
    if (!corridor) return -1;
    var npos = [agent.get_npos(0), agent.get_npos(1), agent.get_npos(2)];
    var path = new R.UnsignedIntArray();
    path.resize(corridor.npath);
    for (var i = 0; i < corridor.npath; ++i) path.set(i, R.HEAPU32[(corridor.path >> 2) + i]);
    var straight = WardenNav.straightPath(c.mesh, npos, corridor.target, path);
    R.destroy(path);
    if (WardenNav.failed(straight.status) || straight.points.length === 0) {
      return WardenNav.dist(npos, corridor.target);
    }
    var total = WardenNav.dist(npos, straight.points[0]);
    for (var k = 1; k < straight.points.length; ++k) {
      total = Math.fround(total + WardenNav.dist(straight.points[k - 1], straight.points[k]));
    }
    return total;
  },
};

mergeInto(LibraryManager.library, WardenNavLibrary);
