<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" name="tiles" tilewidth="76" tileheight="76" tilecount="32" columns="8">
 <image source="../../build/Resources/Levels/tiles.png" width="608" height="304"/>
 <tile id="0"><properties><property name="name" value="j_normal"/><property name="type" type="int" value="1"/></properties></tile>
 <tile id="1"><properties><property name="name" value="j_normal"/><property name="type" type="int" value="2"/></properties></tile>
 <tile id="2"><properties><property name="name" value="j_normal"/><property name="type" type="int" value="3"/></properties></tile>
 <tile id="3"><properties><property name="name" value="j_normal"/><property name="type" type="int" value="4"/></properties></tile>
 <tile id="4"><properties><property name="name" value="j_normal"/><property name="type" type="int" value="5"/></properties></tile>
 <tile id="5"><properties><property name="name" value="j_normal"/><property name="type" type="int" value="6"/></properties></tile>
 <tile id="6"><properties><property name="name" value="Jewel_All"/></properties></tile>
 <tile id="7"><properties><property name="name" value="Jewel_Column"/></properties></tile>
 <tile id="8"><properties><property name="name" value="Jewel_Row"/></properties></tile>
 <tile id="9"><properties><property name="name" value="Jewel_Around"/></properties></tile>
 <tile id="10"><properties><property name="name" value="Jewel_Bomb"/></properties></tile>
 <tile id="11"><properties><property name="name" value="Brick_Falling"/></properties></tile>
 <tile id="12"><properties><property name="name" value="Jewel_8"/></properties></tile>
 <tile id="13"><properties><property name="name" value="Jewel_9"/></properties></tile>
 <tile id="14"><properties><property name="name" value="socola"/></properties></tile>
 <tile id="15"><properties><property name="name" value="cage"/></properties></tile>
 <tile id="16"><properties><property name="name" value="brick"/><property name="level" type="int" value="1"/></properties></tile>
 <tile id="17"><properties><property name="name" value="brick"/><property name="level" type="int" value="2"/></properties></tile>
 <tile id="18"><properties><property name="name" value="brick"/><property name="level" type="int" value="3"/></properties></tile>
 <tile id="19"><properties><property name="name" value="brick"/><property name="level" type="int" value="4"/></properties></tile>
 <tile id="20"><properties><property name="name" value="brick"/><property name="level" type="int" value="5"/></properties></tile>
 <tile id="21"><properties><property name="name" value="wall"/><property name="level" type="int" value="1"/></properties></tile>
 <tile id="22"><properties><property name="name" value="wall"/><property name="level" type="int" value="2"/></properties></tile>
 <tile id="23"><properties><property name="name" value="wall"/><property name="level" type="int" value="3"/></properties></tile>
 <tile id="24" type="starts empty"/>
 <tile id="25" type="pinned"/>
 <tile id="26"><properties><property name="name" value="land"/><property name="level" type="int" value="1"/></properties></tile>
 <tile id="27"><properties><property name="name" value="land"/><property name="level" type="int" value="2"/></properties></tile>
 <tile id="28"><properties><property name="name" value="land"/><property name="level" type="int" value="3"/></properties></tile>
 <tile id="29"><properties><property name="name" value="barrierHort"/></properties></tile>
 <tile id="30"><properties><property name="name" value="barrierVert"/></properties></tile>
 <tile id="31"><properties><property name="name" value="nullCoord"/></properties></tile>
</tileset>
