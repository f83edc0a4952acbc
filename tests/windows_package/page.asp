<% 
Dim sHTML : sHTML = "" 
 sHTML = " <p class=""note"">Say ""hello"" &amp; 50%" & "> off</p>" & vbcrlf & _ 
"	<b>cafÃ© ÿ</b>" & vbcrlf & _ 
"<i>last</i>" 
%>