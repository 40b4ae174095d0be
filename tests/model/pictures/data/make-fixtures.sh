#!/usr/bin/env bash
# Remakes the picture fixtures of the picture tests in this folder with
# programs from Debian: Pillow (python3-pil), ImageMagick 6 (imagemagick),
# GIMP 2.10 (gimp), jpegtran (libjpeg-turbo-progs) and a few lines on Little
# CMS (liblcms2-dev). The tests only read the files; this script is the
# record of how each was made.
#
# Patterns, shared with the tests:
#   pal(k)   = ((37k + 11) % 256, (91k + 23) % 256, (151k + 57) % 256)
#   alpha(i) = 0 when i % 4 == 0, 128 when i % 4 == 2, else 255
#   8 x 4 pictures, pixel i = x + 8y.
set -euo pipefail
cd "$(dirname "$0")"
python=/usr/bin/python3
convert=/usr/bin/convert
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
no_dates="-define png:exclude-chunks=date,time"

# Pillow: palette PNGs of 1, 2, 4 and 8 bits, without a transparency chunk,
# with entry 0 transparent, and with every even entry transparent and entry
# 1 half transparent. Pixel i has index i % 2^bits. Also the 8-bit grey and
# colour PNGs with an alpha channel, and the sources for ImageMagick.
"$python" - "$work" <<'PY'
import sys
from PIL import Image
work = sys.argv[1]
W, H = 8, 4
def pal(k): return ((k * 37 + 11) % 256, (k * 91 + 23) % 256, (k * 151 + 57) % 256)
def alpha(i): return 0 if i % 4 == 0 else (128 if i % 4 == 2 else 255)
for bits in (1, 2, 4, 8):
    n = 1 << bits
    im = Image.new('P', (W, H))
    im.putpalette([c for k in range(n) for c in pal(k)])
    im.putdata([i % n for i in range(W * H)])
    im.save(f'palette-{bits}.png', bits=bits)
    im.save(f'palette-{bits}-one-transparent.png', bits=bits, transparency=0)
    many = bytes(0 if k % 2 == 0 else (128 if k == 1 else 255) for k in range(n))
    im.save(f'palette-{bits}-many-transparent.png', bits=bits, transparency=many)
    grey = Image.new('L', (W, H))
    grey.putdata([(i % n) * (255 // (n - 1)) if bits < 8 else i * 8 + 4 for i in range(W * H)])
    grey.save(f'{work}/grey-{bits}.png')
im = Image.new('LA', (W, H))
im.putdata([(i * 8 + 4, alpha(i)) for i in range(W * H)])
im.save('grey-alpha-8.png')
im = Image.new('RGBA', (W, H))
im.putdata([pal(i) + (alpha(i),) for i in range(W * H)])
im.save('rgba-8.png')
im = Image.new('RGB', (W, H))
im.putdata([pal(i) for i in range(W * H)])
im.save(f'{work}/rgb.png')
PY

# ImageMagick: grey PNGs of 1, 2, 4, 8 and 16 bits (grey value (i % 2^bits)
# scaled to 255 below 8 bits, 8i + 4 at 8 and 16 bits) with and without a
# transparency chunk for the grey of pixel 0; colour PNGs of 8 and 16 bits
# with and without a transparency chunk for pal(0); 16-bit grey and colour
# with an alpha channel.
for bits in 1 2 4 8; do
  transparent=$([ "$bits" = 8 ] && echo "gray(4)" || echo "gray(0)")
  "$convert" "$work/grey-$bits.png" $no_dates -type Grayscale -depth "$bits" "grey-$bits.png"
  "$convert" "$work/grey-$bits.png" $no_dates -transparent "$transparent" \
    -define png:color-type=0 -define png:bit-depth="$bits" "grey-$bits-transparent.png"
done
"$convert" "$work/grey-8.png" $no_dates -define png:color-type=0 -define png:bit-depth=16 grey-16.png
"$convert" "$work/grey-8.png" $no_dates -transparent "gray(4)" \
  -define png:color-type=0 -define png:bit-depth=16 grey-16-transparent.png
for bits in 8 16; do
  "$convert" "$work/rgb.png" $no_dates -define png:color-type=2 -define png:bit-depth=$bits "rgb-$bits.png"
  "$convert" "$work/rgb.png" $no_dates -transparent "rgb(11,23,57)" \
    -define png:color-type=2 -define png:bit-depth=$bits "rgb-$bits-transparent.png"
done
"$convert" grey-alpha-8.png $no_dates -define png:color-type=4 -define png:bit-depth=16 grey-alpha-16.png
"$convert" rgba-8.png $no_dates PNG64:rgba-16.png

# ImageMagick: a 40 x 40 logo, a red disc on a transparent ground.
"$convert" -size 40x40 xc:none -fill "rgb(208,16,16)" -draw "circle 20,20 20,6" $no_dates PNG32:logo.png

# BMP sources, 16 x 8 (pixel (x, y)):
#   RLE8: pal(y % 4) for x < 6, pal(4 + (x + y) % 20) for x < 11, else pal(23 - y)
#   RLE4: pal(y % 4) for x < 5, pal(4 + (x + y) % 8) for x < 10, else pal(12 + y % 4)
"$python" - "$work" <<'PY'
import sys
from PIL import Image
work = sys.argv[1]
W, H = 16, 8
def pal(k): return ((k * 37 + 11) % 256, (k * 91 + 23) % 256, (k * 151 + 57) % 256)
def rle8(x, y): return y % 4 if x < 6 else (4 + (x + y) % 20 if x < 11 else 23 - y)
def rle4(x, y): return y % 4 if x < 5 else (4 + (x + y) % 8 if x < 10 else 12 + y % 4)
for name, index, colours in (('rle8', rle8, 24), ('rle4', rle4, 16)):
    im = Image.new('P', (W, H))
    im.putpalette([c for k in range(colours) for c in pal(k)])
    im.putdata([index(i % W, i // W) for i in range(W * H)])
    im.save(f'{work}/{name}.png', bits=8 if colours > 16 else 4)
PY
# ImageMagick: RLE8 with the 40-byte header, and its default BMP (124-byte
# header) for a palette picture (RLE8) and for colour without and with alpha.
"$convert" "$work/rle8.png" -type palette -compress RLE bmp3:rle8-imagemagick.bmp
"$convert" "$work/rle8.png" -type palette rle8-v5-imagemagick.bmp
"$convert" "$work/rgb.png" v5-24-imagemagick.bmp
"$convert" rgba-8.png v5-32-alpha-imagemagick.bmp
# GIMP: RLE8 and RLE4 with the 40-byte header (use-rle 1, write-color-space 1).
for name in rle8 rle4; do
  gimp-console -i -b "(let* ((image (car (file-png-load RUN-NONINTERACTIVE \"$work/$name.png\" \"$name.png\")))
      (drawable (car (gimp-image-get-active-layer image))))
    (file-bmp-save2 RUN-NONINTERACTIVE image drawable \"$PWD/$name-gimp.bmp\" \"$name-gimp.bmp\" 1 1 0))" \
    -b '(gimp-quit 0)'
done

# Pillow: a photo as a camera stores it: the upright scene (16 x 32,
# quadrants red, green / blue, yellow from the top left) turned a quarter to
# the left, with EXIF orientation 6. Also a 30 x 20 one with orientation 8,
# whose size is not a whole number of 16-pixel blocks.
"$python" - <<'PY'
from PIL import Image
def scene(w, h):
    im = Image.new('RGB', (w, h))
    for y in range(h):
        for x in range(w):
            im.putpixel((x, y), [(220, 20, 20), (20, 200, 40), (30, 40, 210), (240, 220, 30)]
                        [(2 if y >= h // 2 else 0) + (1 if x >= w // 2 else 0)])
    return im
def save(im, orientation, name):
    exif = Image.Exif()
    exif[0x0112] = orientation
    im.save(name, quality=90, exif=exif.tobytes())
save(scene(16, 32).transpose(Image.Transpose.ROTATE_90), 6, 'photo-orientation-6.jpg')
save(scene(20, 30).transpose(Image.Transpose.ROTATE_270), 8, 'photo-orientation-8-partial-blocks.jpg')
PY
# jpegtran: the same photos turned by the lossless transform.
jpegtran -rotate 90 -copy all photo-orientation-6.jpg > photo-orientation-6-jpegtran.jpg
jpegtran -rotate 270 -trim -copy all photo-orientation-8-partial-blocks.jpg \
  > photo-orientation-8-partial-blocks-jpegtran.jpg

# Little CMS: a small CMYK output profile (swapped.icc) that shows cyan ink
# as magenta and magenta ink as cyan (inks swapped, then the plain sRGB
# reading); ImageMagick: CMYK JPEGs of pal(i) (i = x + 8y, 8 x 4), one
# carrying that profile and one carrying none.
cat > "$work/swapped.c" <<'C'
#include <lcms2.h>
static cmsHTRANSFORM toLab;
static int Node(const cmsUInt16Number in[], cmsUInt16Number out[], void* unused) {
    (void)unused;
    const double c = in[0] / 65535.0, m = in[1] / 65535.0, y = in[2] / 65535.0, k = in[3] / 65535.0;
    const cmsUInt8Number rgb[3] = {(cmsUInt8Number)(255 * (1 - m) * (1 - k) + 0.5),
                                   (cmsUInt8Number)(255 * (1 - c) * (1 - k) + 0.5),
                                   (cmsUInt8Number)(255 * (1 - y) * (1 - k) + 0.5)};
    cmsCIELab lab;
    cmsDoTransform(toLab, rgb, &lab, 1);
    cmsFloat2LabEncodedV2(out, &lab);
    return 1;
}
int main(int argc, char** argv) {
    (void)argc;
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHPROFILE lab = cmsCreateLab4Profile(NULL);
    toLab = cmsCreateTransform(srgb, TYPE_RGB_8, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    cmsHPROFILE profile = cmsCreateProfilePlaceholder(NULL);
    cmsSetProfileVersion(profile, 2.1);
    cmsSetDeviceClass(profile, cmsSigOutputClass);
    cmsSetColorSpace(profile, cmsSigCmykData);
    cmsSetPCS(profile, cmsSigLabData);
    cmsMLU* text = cmsMLUalloc(NULL, 1);
    cmsMLUsetASCII(text, "en", "US", "CMYK with swapped cyan and magenta");
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, text);
    cmsWriteTag(profile, cmsSigMediaWhitePointTag, cmsD50_XYZ());
    cmsPipeline* pipeline = cmsPipelineAlloc(NULL, 4, 3);
    cmsStage* clut = cmsStageAllocCLut16bit(NULL, 2, 4, 3, NULL);
    cmsStageSampleCLut16bit(clut, Node, NULL, 0);
    cmsPipelineInsertStage(pipeline, cmsAT_BEGIN, clut);
    cmsWriteTag(profile, cmsSigAToB0Tag, pipeline);
    return cmsSaveProfileToFile(profile, argv[1]) ? 0 : 1;
}
C
cc -o "$work/swapped" "$work/swapped.c" -llcms2
"$work/swapped" swapped.icc
"$convert" "$work/rgb.png" -colorspace CMYK -profile swapped.icc -quality 95 \
  -sampling-factor 1x1 cmyk-swapped-profile.jpg
"$convert" "$work/rgb.png" -colorspace CMYK -quality 95 -sampling-factor 1x1 cmyk-no-profile.jpg
