/* The least a summary of wide.xlsx (make_wide.py) costs in-process: its
   sheet part's deflate stream found in the zip, inflated by zlib into a
   64 KiB buffer as the reader does, and its CRC by libdeflate (with a
   second argument, by zlib). Nothing is parsed.

   cc -O2 -o wide_floor bench/workbooks/wide_floor.c -lz -ldeflate
   wide_floor wide.xlsx [zlib-crc] */
#include <libdeflate.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <zlib.h>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  FILE* f = fopen(argv[1], "rb");
  if (f == NULL) return 1;
  fseek(f, 0, SEEK_END);
  const long size = ftell(f);
  rewind(f);
  unsigned char* zip = malloc((size_t)size);
  if (zip == NULL || fread(zip, 1, (size_t)size, f) != (size_t)size) return 1;
  fclose(f);
  /* The first local header of the sheet part. */
  const char* name = "xl/worksheets/sheet1.xml";
  const size_t name_size = strlen(name);
  long data = -1;
  for (long i = 0; i + 30 < size && data < 0; ++i) {
    if (memcmp(zip + i, "PK\3\4", 4) != 0) continue;
    const unsigned n = zip[i + 26] | zip[i + 27] << 8, extra = zip[i + 28] | zip[i + 29] << 8;
    if (n == name_size && memcmp(zip + i + 30, name, n) == 0) data = i + 30 + n + extra;
  }
  if (data < 0) return 1;
  const int zlib_crc = argc > 2;
  z_stream z;
  memset(&z, 0, sizeof z);
  if (inflateInit2(&z, -15) != Z_OK) return 1;
  z.next_in = zip + data;
  z.avail_in = (uInt)(size - data);
  static unsigned char out[64 << 10];
  unsigned long total = 0;
  unsigned crc = 0;
  int status;
  do {
    z.next_out = out;
    z.avail_out = sizeof out;
    status = inflate(&z, Z_NO_FLUSH);
    const size_t n = sizeof out - z.avail_out;
    total += n;
    crc = zlib_crc ? (unsigned)crc32_z(crc, out, n) : (unsigned)libdeflate_crc32(crc, out, n);
  } while (status == Z_OK);
  printf("%lu bytes, CRC %08x\n", total, crc);
  return status == Z_STREAM_END ? 0 : 1;
}
