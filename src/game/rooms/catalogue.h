#pragma once
// Every room of the catalogue, in its order:
//   ROOM(key, name, back, ambient, light, energy, fill, fill_energy, room, lamp, sign)
// (colours as 0xRRGGBB; what each means is in RoomEntry). A new room is one line here and
// its scene builder, Room::_<key>, in rooms/<key>.cpp; a key without a builder does not build.
#define BRELVANO_ROOMS(ROOM) \
  ROOM(royal_club, "Royal Club", 0x0d0806, 2.0f, 0xffe2b8, 5.6f, 0xffb672, 0.7f, 0x1c120b, 0xffe0b0, 0xf5a81c) \
  ROOM(neon_arena, "Neon Arena", 0x040816, 2.4f, 0xdcecff, 5.2f, 0x3f7dff, 1.3f, 0x0a1536, 0xbfe2ff, 0x35d6ff) \
  ROOM(underground, "Underground", 0x090808, 1.9f, 0xffdcae, 5.6f, 0xff8a3c, 0.6f, 0x14110f, 0xffd6a0, 0xff8a2b) \
  ROOM(luxury_lounge, "Luxury Lounge", 0x0a0a10, 2.3f, 0xfff0d8, 5.4f, 0xffd9a0, 0.9f, 0x16141a, 0xfff0d2, 0xf0c25a) \
  ROOM(championship_hall, "Championship Hall", 0x050a18, 2.2f, 0xf2f6ff, 6.2f, 0x5f9bff, 1.1f, 0x0c1730, 0xf0f6ff, 0xf2f6ff) \
  ROOM(old_library, "Biblioteca Antigua", 0x0c0704, 2.0f, 0xffe6bc, 5.6f, 0xffb060, 0.7f, 0x1d120a, 0xffe4b4, 0xf5b03c) \
  ROOM(sports_bar, "Bar Deportivo", 0x070a10, 2.1f, 0xfff0d6, 5.5f, 0xff9a4a, 0.8f, 0x15110f, 0xffe6c0, 0xff7a1f) \
  ROOM(factory_loft, "Loft Industrial", 0x10141a, 2.5f, 0xfff4e2, 5.4f, 0xa9c6e8, 1.0f, 0x231f1c, 0xffe8c8, 0xffb03c) \
  ROOM(modern_gallery, "Galería Moderna", 0x1a1d22, 2.7f, 0xffffff, 5.2f, 0xe6eefa, 1.1f, 0x3a3d42, 0xffffff, 0xff6a3a) \
  ROOM(pro_studio, "Estudio Profesional", 0x070a0e, 2.2f, 0xf6f8ff, 6.0f, 0x8fb0d8, 0.9f, 0x12161c, 0xf4f7ff, 0x4da3ff) \
  ROOM(led_club, "Club LED", 0x08040f, 2.3f, 0xf2e8ff, 5.2f, 0xff3da8, 1.1f, 0x180a26, 0xeadcff, 0xff4fc0) \
  ROOM(rooftop, "Azotea Nocturna", 0x060a1a, 2.2f, 0xffeacc, 5.4f, 0x5a7de0, 1.0f, 0x0e1530, 0xffe2b0, 0xffc24a) \
  ROOM(vip_suite, "Suite VIP", 0x0e0509, 2.1f, 0xffe8cc, 5.5f, 0xff9a78, 0.8f, 0x200c14, 0xffe4bc, 0xf0c25a) \
  ROOM(space_station, "Estación Espacial", 0x03060e, 2.4f, 0xeaf4ff, 5.5f, 0x4d9cff, 1.1f, 0x141c2a, 0xdcf0ff, 0x4dd8ff) \
  ROOM(film_set, "Plató de Cine", 0x0a0706, 2.0f, 0xfff2dc, 6.0f, 0xffb878, 0.8f, 0x19100e, 0xfff0d4, 0xf5c04a)
