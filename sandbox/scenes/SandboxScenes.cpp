/*
 * Supplies the table of built-in scenes, pairing a short name and a description with the function
 * that builds the scene. The functions are only referred to here, so asking for the list builds
 * nothing; a caller picks an entry and runs its function with an engine and a scene.
 */
#include "sandbox/scenes/SandboxScenes.h"

namespace sandbox {

// Each call returns a fresh list in the order written. The descriptions are plain text that
// nothing ties to the builders: the 40 agents named for the crowd, for example, repeat kAgentCount
// and have to be changed by hand along with it.
std::vector<SandboxScene> BuiltinScenes() {
    return {
        {"routines",
         "routines (a patrol, blinking lamps, a gate that waits for the rover) and tweens (bounce, spin, "
         "yoyo, a sequence)",
         BuildRoutinesScene},
        {"triggers",
         "a walker crossing zones that light up while occupied; a character controller climbing a ramp",
         BuildTriggersScene},
        {"crowd",
         "the two-floor test level with 40 agents walking between plazas and queueing at the doorway",
         BuildCrowdScene},
        {"characters",
         "the six preset figures in a row: walking, carrying, sleeping, working, threatening and "
         "pointing, crying",
         BuildCharactersScene},
        {"cameras", "three virtual cameras round a centrepiece, the brain blending between them on a timer",
         BuildCamerasScene},
        {"ui",
         "a panel with buttons, a toggle, text sizes and alignments, filling rings, a bar and the joystick",
         BuildUiScene},
        {"effects",
         "a particle fountain, bursts on a timer, floor decals and a chain between two moving points",
         BuildEffectsScene},
        {"audio", "four pads playing synth patches on a timer, each swelling with its sound",
         BuildAudioScene},
        {"showcase",
         "a prison yard: the joystick guard with a follow camera, wandering prisoners, a work zone ring, a "
         "sparkling cash pile",
         BuildShowcaseScene},
    };
}

} // namespace sandbox
