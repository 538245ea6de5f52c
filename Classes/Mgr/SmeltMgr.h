#pragma once
// The smelting state. This first form holds what the battle view asks of it.

class SmeltMgr {
public:
    // Smelting boss figures: skeleton types 211000 to 211999.
    static bool isBossType(unsigned idSpineType) { return idSpineType >= 211000 && idSpineType <= 211999; }
};
