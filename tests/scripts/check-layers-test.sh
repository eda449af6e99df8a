#!/usr/bin/env bash
# scripts/check-layers on a small planted tree: one file per case, each with one include, and
# the verdict the check must give (pass, or the fragment its message must hold).
#
#   check-layers-test.sh PATH/TO/check-layers
set -uo pipefail

check=$1
fixture=$(mktemp -d)
trap 'rm -rf "$fixture"' EXIT

# file | include | expected ("ok", or a fragment of the message)
cases=(
  'engine/core/Scene.cpp|engine/di/Container.h|ok'
  'engine/tween/Tween.cpp|engine/tween/detail/TweenRecord.h|ok'
  'engine/render/gl/Renderer.cpp|engine/render/gl/detail/Shaders.h|ok'
  'engine/core/Engine.cpp|Neighbour.h|ok'
  'utils/Format.cpp|engine/core/Log.h|ok'
  'ui/buttons/Button.cpp|app/audio/SFXManager.h|ok'
  'game/cells/Cell.cpp|ui/buttons/BaseButton.h|ok'
  'content/scenes/Scenes.cpp|game/cells/Cell.h|ok'
  'frontends/main.cpp|sandbox/SandboxCatalog.h|ok'
  'sandbox/kit/Kit.cpp|engine/figure/FigureDef.h|ok'
  'game/cells/Cell.cpp|glm/glm.hpp|ok'
  'engine/core/Engine.cpp|game/cells/Cell.h|engine/ may not include "game/cells/Cell.h": game/ is a higher layer'
  'utils/Format.cpp|app/core/Initializer.h|utils/ may not include "app/core/Initializer.h": app/ is a higher layer'
  'app/audio/Sfx.cpp|ui/buttons/BaseButton.h|app/ may not include "ui/buttons/BaseButton.h"'
  'game/cells/Cell.h|content/figures/RoleFigures.h|game/ may not include "content/figures/RoleFigures.h"'
  'content/scenes/Scenes.cpp|frontends/common/CommandLine.h|content/ may not include "frontends/common/CommandLine.h"'
  'sandbox/kit/Kit.cpp|game/presentation/CharacterAnimationGraph.h|the sandbox stands on the engine alone'
  'sandbox/kit/Kit.cpp|app/core/Initializer.h|the sandbox stands on the engine alone'
  'game/zones/Zone.cpp|sandbox/kit/Kit.h|only the front ends use the sandbox'
  'game/zones/Zone.cpp|engine/physics/detail/TriggerGrid.h|the inside of engine/physics/'
  'engine/nav/NavAgent.cpp|engine/tween/detail/TweenRecord.h|the inside of engine/tween/'
  'engine/core/Engine.cpp|../game/Cell.h|through ".."'
)

failures=0
run_case() {
  local file=$1 include=$2 expected=$3
  rm -rf "$fixture"/*
  mkdir -p "$fixture/$(dirname "$file")"
  printf '#pragma once\n\n#include <vector>\n#include "%s"\n' "$include" >"$fixture/$file"
  local output code
  output=$("$check" "$fixture" 2>&1)
  code=$?
  if [ "$expected" = ok ]; then
    if [ $code -ne 0 ]; then
      echo "FAIL: $file including $include should pass; got ($code): $output"
      failures=$((failures + 1))
    fi
  elif [ $code -eq 0 ]; then
    echo "FAIL: $file including $include should fail"
    failures=$((failures + 1))
  elif [[ "$output" != "$file:4: "* ]] || [[ "$output" != *"$expected"* ]]; then
    echo "FAIL: $file including $include: expected '$file:4: ...$expected...', got: $output"
    failures=$((failures + 1))
  fi
}

for c in "${cases[@]}"; do
  IFS='|' read -r file include expected <<<"$c"
  run_case "$file" "$include" "$expected"
done

# Every fault is reported, not only the first, and the tree outside the layers is not checked.
rm -rf "$fixture"/*
mkdir -p "$fixture/engine/core" "$fixture/utils" "$fixture/tests/engine" "$fixture/bench"
printf '#include "game/cells/Cell.h"\n' >"$fixture/engine/core/A.cpp"
printf '#include "ui/buttons/BaseButton.h"\n' >"$fixture/utils/B.cpp"
printf '#include "content/scenes/Scenes.h"\n#include "engine/tween/detail/TweenRecord.h"\n' >"$fixture/tests/engine/T.cpp"
printf '#include "frontends/main.h"\n' >"$fixture/bench/B.cpp"
output=$("$check" "$fixture" 2>&1)
code=$?
lines=$(printf '%s\n' "$output" | grep -c 'may not include')
if [ $code -eq 0 ] || [ "$lines" -ne 2 ] || [[ "$output" == *tests/* ]] || [[ "$output" == *bench/* ]]; then
  echo "FAIL: two faults in the layers and none in tests/ or bench/; got ($code): $output"
  failures=$((failures + 1))
fi

if [ $failures -ne 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "all ${#cases[@]} cases and the summary case passed"
