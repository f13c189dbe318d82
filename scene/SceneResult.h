#pragma once

// Results of SceneEditor::ReadScene.
inline constexpr int kSceneRead = 0;
inline constexpr int kSceneNotReadable = 1;  // no scene file, or it may not be read; nothing changed
inline constexpr int kSceneNotOpenable = 4;  // it could not be opened or read

// Results of SceneEditor::WriteScene. On every failure the scene file is as it was and no
// temporary file is left behind.
inline constexpr int kSceneWritten = 0;
inline constexpr int kSceneCannotOpen = -3;     // no scene file, or it could not be opened or read
inline constexpr int kSceneNoTemporary = -4;    // no temporary file could be created beside it
inline constexpr int kSceneWriteFailed = -5;    // writing, syncing or closing the temporary file failed
inline constexpr int kSceneReplaceFailed = -6;  // the temporary file could not be renamed over the scene file
inline constexpr int kSceneEditRefused = -7;    // a marked change cannot be made to this file
