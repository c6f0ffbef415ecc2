// WordRegistration - every component of the puzzle by its class name, and the level catalogue kind.
#include "word/WordRegistration.h"

#include "platform/content/AssetLoader.h"
#include "platform/content/ComponentRegistry.h"
#include "word/BoardLayout.h"
#include "word/DragHint.h"
#include "word/Letter.h"
#include "word/LevelCatalogue.h"
#include "word/NPC.h"
#include "word/PuzzleHelp.h"
#include "word/PuzzleSounds.h"
#include "word/ResultCaption.h"
#include "word/Rope.h"
#include "word/RopeLinker.h"
#include "word/ScreenRowAnchor.h"
#include "word/TempAnim.h"
#include "word/WordManager.h"

// Fills two separate tables for the puzzle: component types with their callable operations go into
// the registry, and the level catalogue's load function goes to the asset loader. Each chained
// Operation belongs to the type registered at the start of its statement. WordManager refers to a
// LevelCatalogue through an AssetRef, so the puzzle relies on both functions having run.
void RegisterWordComponents(ComponentRegistry& registry) {
    // The win and lose panels' buttons call NextLevel and RestartLevel.
    registry.Register<WordManager>()
        .Operation("NextLevel", &WordManager::NextLevel)
        .Operation("RestartLevel", &WordManager::RestartLevel)
        .Operation("CorrectGuess", &WordManager::CorrectGuess)
        .Operation("IncorrectGuess", &WordManager::IncorrectGuess)
        .Operation("ClearHints", &WordManager::ClearHints);
    // Registered without operations, so this call gives a control no Letter method to call by
    // name.
    registry.Register<Letter>();
    registry.Register<Rope>();
    registry.Register<RopeLinker>().Operation("ClearAll", &RopeLinker::ClearAll);
    registry.Register<NPC>()
        .Operation("Happy", &NPC::Happy)
        .Operation("Sad", &NPC::Sad)
        .Operation("OpenMouth", &NPC::OpenMouth)
        .Operation("CloseMouth", &NPC::CloseMouth);
    // The string is a separate literal from the method pointer, so renaming the C++ method leaves
    // the name used by callers unchanged.
    registry.Register<PuzzleHelp>().Operation("Hint", &PuzzleHelp::Hint).Operation("Shuffle", &PuzzleHelp::Shuffle);
    registry.Register<ResultCaption>();
    registry.Register<BoardLayout>();
    registry.Register<DragHint>();
    registry.Register<ScreenRowAnchor>();
    registry.Register<PuzzleSounds>();
    registry.Register<TempAnim>().Operation("YeetLetters", &TempAnim::YeetLetters);
}

// Hands over LoadAsset's address without calling it, so no catalogue is read here.
void RegisterWordAssets(AssetLoader& loader) { loader.RegisterKind(LevelCatalogue::kAssetKind, &LevelCatalogue::LoadAsset); }
