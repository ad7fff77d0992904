/* The yardstick for a whole render: a lean C program that does what `zepho --render`
   of the full view must do and nothing more. It reads the file in pieces by `read`,
   takes the items up to a comma or a line end (seven digits and a field end straight,
   any other all-digit item by its digits; no quotes, no length limit), keeps the first dot of each level at each
   centre pixel, stamps those dots as filled ellipses of the full view's dot size in the
   level colours, and writes the 640 x 350 picture with the same libpng call.

   lean_render ZEPHO.PRM FILE OUT.png */

#include <fcntl.h>
#include <png.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum { kWidth = 640, kHeight = 350, kPiece = 1 << 18, kDotX = 4, kDotY = 3 };

static const unsigned char kPalette[16 * 3] = {
    0x00, 0x00, 0x00, 0x00, 0x00, 0xAA, 0x00, 0xAA, 0x00, 0x00, 0xAA, 0xAA, 0xAA, 0x00, 0x00, 0xAA,
    0x00, 0xAA, 0xAA, 0x55, 0x00, 0xAA, 0xAA, 0xAA, 0x55, 0x55, 0x55, 0x55, 0x55, 0xFF, 0x55, 0xFF,
    0x55, 0x55, 0xFF, 0xFF, 0xFF, 0x55, 0x55, 0xFF, 0x55, 0xFF, 0xFF, 0xFF, 0x55, 0xFF, 0xFF, 0xFF,
};
static const unsigned char kLevelColours[5] = {0, 10, 14, 12, 13};

static int columnOfTenths[1000], rowOfTenths[1000];
static unsigned char seen[kWidth * kHeight];
static int *centres[5];
static size_t counts[5];
static unsigned char pixels[kWidth * kHeight];
static int firstItem = 1;

static int pixelOf(double value, double low, double high, int last) {
    double mapped = (value - low) * last / (high - low) + 0.5;
    int whole = (int)mapped;
    return (double)whole > mapped ? whole - 1 : whole;
}

static void take(int latitudeTenths, int longitudeTenths, int level) {
    if (firstItem) {
        firstItem = 0;
        return;
    }
    if (level < 1 || level > 4) return;
    int column = columnOfTenths[longitudeTenths], row = rowOfTenths[latitudeTenths];
    if (column < 0 || column >= kWidth || row < 0 || row >= kHeight) return;
    int slot = row * kWidth + column;
    unsigned char bit = (unsigned char)(1 << level);
    if (seen[slot] & bit) return;
    seen[slot] |= bit;
    centres[level][counts[level]++] = slot;
}

static int digits(const char* item, size_t length, size_t first, size_t count) {
    int value = 0;
    for (size_t i = first; i < first + count && i < length; ++i) value = value * 10 + (item[i] - '0');
    return value;
}

/* The items of text[0..size) that end inside it; the length of the text they took. */
static size_t parse(const char* text, size_t size, int textEnds) {
    size_t p = 0;
    for (;;) {
        while (p < size && (text[p] == ' ' || text[p] == '\t' || text[p] == '\r' || text[p] == '\n')) ++p;
        if (p == size) return p;
        const char* item = text + p;
        if (size - p >= 8 && (unsigned)(item[0] - '0') <= 9 && (unsigned)(item[1] - '0') <= 9 &&
            (unsigned)(item[2] - '0') <= 9 && (unsigned)(item[3] - '0') <= 9 && (unsigned)(item[4] - '0') <= 9 &&
            (unsigned)(item[5] - '0') <= 9 && (unsigned)(item[6] - '0') <= 9 &&
            (item[7] == ',' || item[7] == '\r' || item[7] == '\n')) {
            take((item[0] - '0') * 100 + (item[1] - '0') * 10 + (item[2] - '0'),
                 (item[3] - '0') * 100 + (item[4] - '0') * 10 + (item[5] - '0'), item[6] - '0');
            p += item[7] == ',' ? 8 : 7;
            continue;
        }
        size_t start = p;
        int allDigits = 1;
        while (p < size && text[p] != ',' && text[p] != '\r' && text[p] != '\n') {
            if ((unsigned)(text[p] - '0') > 9) allDigits = 0;
            ++p;
        }
        if (p == size && !textEnds) return start;
        size_t length = p - start;
        if (allDigits)
            take(digits(text + start, length, 0, 3), digits(text + start, length, 3, 3),
                 length == 0 ? 0 : text[start + length - 1] - '0');
        if (p < size && text[p] == ',') ++p;
    }
}

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: lean_render ZEPHO.PRM FILE OUT.png\n");
        return 2;
    }
    char record[13] = {0};
    FILE* parameters = fopen(argv[1], "rb");
    if (parameters == NULL || fread(record, 1, 12, parameters) != 12) return 1;
    fclose(parameters);
    char number[6] = {0};
    memcpy(number, record + 3, 4);
    float homeLatitude = (float)atoi(number) / 100.0f;
    memcpy(number, record + 7, 5);
    float homeLongitude = (float)atoi(number) / 100.0f;
    for (int tenths = 0; tenths < 1000; ++tenths) {
        columnOfTenths[tenths] = pixelOf(homeLongitude - ((float)tenths / 10.0f + 50.0f), -30, 20, kWidth - 1);
        rowOfTenths[tenths] = pixelOf(homeLatitude - (float)tenths / 10.0f, -20, 20, kHeight - 1);
    }
    for (int level = 1; level <= 4; ++level) centres[level] = malloc(sizeof(int) * kWidth * kHeight);

    int file = open(argv[2], O_RDONLY);
    if (file < 0) return 1;
    char* buffer = malloc(kPiece);
    size_t held = 0;
    for (;;) {
        ssize_t got = read(file, buffer + held, kPiece - held);
        if (got < 0) return 1;
        held += (size_t)got;
        size_t used = parse(buffer, held, got == 0);
        if (got == 0) break;
        memmove(buffer, buffer + used, held - used);
        held -= used;
    }
    close(file);

    for (int level = 1; level <= 4; ++level) {
        for (size_t i = 0; i < counts[level]; ++i) {
            int cx = centres[level][i] % kWidth, cy = centres[level][i] / kWidth;
            for (int dy = -kDotY; dy <= kDotY; ++dy) {
                for (int dx = -kDotX; dx <= kDotX; ++dx) {
                    int x = cx + dx, y = cy + dy;
                    if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) continue;
                    if (dx * dx * kDotY * kDotY + dy * dy * kDotX * kDotX > kDotX * kDotX * kDotY * kDotY) continue;
                    pixels[y * kWidth + x] = kLevelColours[level];
                }
            }
        }
    }

    png_image image;
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = kWidth;
    image.height = kHeight;
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = 16;
    int written = png_image_write_to_file(&image, argv[3], 0, pixels, kWidth, kPalette);
    png_image_free(&image);
    return written ? 0 : 1;
}
