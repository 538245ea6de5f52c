// Draws a placeholder picture for each atlas file given: every region a flat colour with a dark
// border, the picture just large enough to hold them, written where the atlas names it.
//   skelgen Resources/skeleton/*.atlas
#include <SDL.h>
#include <SDL_image.h>
#include <cJSON.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

bool readFile(const std::string& path, std::string* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    *out = ss.str();
    return true;
}

Uint32 colourOf(SDL_Surface* s, int index) {
    static const Uint8 kColours[][3] = {{222, 92, 80}, {90, 170, 230}, {240, 200, 70}, {110, 200, 120},
                                        {180, 120, 220}, {240, 150, 60}};
    const Uint8* c = kColours[index % 6];
    return SDL_MapRGBA(s->format, c[0], c[1], c[2], 255);
}

bool draw(const std::string& atlasPath) {
    std::string text;
    if (!readFile(atlasPath, &text)) {
        fprintf(stderr, "skelgen: cannot read %s\n", atlasPath.c_str());
        return false;
    }
    cJSON* root = cJSON_ParseWithLength(text.data(), text.size());
    const cJSON* image = cJSON_GetObjectItemCaseSensitive(root, "image");
    const cJSON* regions = cJSON_GetObjectItemCaseSensitive(root, "regions");
    if (!cJSON_IsString(image) || !cJSON_IsObject(regions)) {
        fprintf(stderr, "skelgen: %s is not an atlas\n", atlasPath.c_str());
        cJSON_Delete(root);
        return false;
    }
    int width = 1, height = 1;
    const cJSON* r = nullptr;
    cJSON_ArrayForEach(r, regions) {
        if (cJSON_GetArraySize(r) != 4) continue;
        width = std::max(width, static_cast<int>(std::ceil(cJSON_GetArrayItem(r, 0)->valuedouble +
                                                           cJSON_GetArrayItem(r, 2)->valuedouble)));
        height = std::max(height, static_cast<int>(std::ceil(cJSON_GetArrayItem(r, 1)->valuedouble +
                                                             cJSON_GetArrayItem(r, 3)->valuedouble)));
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        cJSON_Delete(root);
        return false;
    }
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    int index = 0;
    cJSON_ArrayForEach(r, regions) {
        if (cJSON_GetArraySize(r) != 4) continue;
        SDL_Rect rect{static_cast<int>(cJSON_GetArrayItem(r, 0)->valuedouble),
                      static_cast<int>(cJSON_GetArrayItem(r, 1)->valuedouble),
                      static_cast<int>(cJSON_GetArrayItem(r, 2)->valuedouble),
                      static_cast<int>(cJSON_GetArrayItem(r, 3)->valuedouble)};
        SDL_FillRect(s, &rect, SDL_MapRGBA(s->format, 40, 40, 40, 255));
        SDL_Rect inner{rect.x + 2, rect.y + 2, rect.w - 4, rect.h - 4};
        SDL_FillRect(s, &inner, colourOf(s, index++));
    }
    std::string dir = atlasPath.substr(0, atlasPath.rfind('/') + 1);
    std::string out = dir + image->valuestring;
    bool ok = IMG_SavePNG(s, out.c_str()) == 0;
    if (!ok) fprintf(stderr, "skelgen: cannot write %s: %s\n", out.c_str(), IMG_GetError());
    else printf("%s (%d x %d)\n", out.c_str(), width, height);
    SDL_FreeSurface(s);
    cJSON_Delete(root);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: %s ATLAS...\n", argv[0]);
        return 2;
    }
    bool ok = true;
    for (int i = 1; i < argc; ++i) ok = draw(argv[i]) && ok;
    return ok ? 0 : 1;
}
