#pragma once

struct ProcessHooks;

// Registers the element of every drawable kind with the object factory, and
// the inert object for the elements this program keeps without drawing, and
// sets in `hooks` what the document needs of the kinds: the outlines of
// texts, the refresh of QR codes and the pictures of the codecs. Program
// mains call it once, through the start-up, before reading designs.
void RegisterObjectKinds(ProcessHooks& hooks);
