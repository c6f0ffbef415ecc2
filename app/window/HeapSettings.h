// HeapSettings - how the window player's allocator keeps memory. Its threads (session, font, audio,
// the software renderer's) would each get their own malloc arena, where what they free stays resident;
// and glibc raises its threshold for giving large blocks their own mapping each time one such block is
// freed (start-up frees several: file bytes, decoded pixels), so that later large blocks stay in the
// heap after they are freed too. Measured on the puzzle window: about 2 MiB less resident memory.
#pragma once

// Before any thread starts: one arena for every thread, blocks from 128 KiB up mapped on their own and
// given back when freed, the heap's free top given back from 128 KiB. Without glibc, nothing.
void UseCompactHeap();
// Gives back the whole free pages of every arena (after start-up freed what it needed once).
void GiveBackFreeHeap();
